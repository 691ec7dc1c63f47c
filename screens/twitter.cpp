#include "screens/twitter.h"

#include "game/game_context.h"
#include "game/sound.h"
#include "screens/delayed_action.h"
#include "screens/press_bounce.h"
#include "screens/view_edges.h"
#include "services/sharing.h"

namespace zintra {

void Twitter::create(GameContext& context) {
  sprite = Sprite::twitter;
  twit_click = context.tweens.create(id());
  twit_start = 0;
  twit_timer = 0;
  end_step(context);
}

void Twitter::step(GameContext& context) {
  if (!delayed_action_due(context.game_state, twit_start, twit_timer, 20)) return;
  reset_delayed_action(twit_start, twit_timer);
  twitter_share(context);
}

void Twitter::end_step(GameContext& context) {
  const ViewEdges view = edges_of(context.scene.view);
  x = view.right - 75;
  y = view.bottom - 75;
}

void Twitter::released(GameContext& context) {
  press_bounce(context, twit_click);
  start_delayed_action(twit_start);
  play_sound(context, Sound::btn_click);
}

void Twitter::draw(GameContext& context) {
  context.painter.self(*this);
}

void Twitter::fields(std::vector<Field>& out) const {
  out.push_back({"twit_start", twit_start});
  out.push_back({"twit_timer", twit_timer});
}

}  // namespace zintra
