#include "screens/fb.h"

#include "game/game_context.h"
#include "game/sound.h"
#include "screens/delayed_action.h"
#include "screens/press_bounce.h"
#include "screens/view_edges.h"
#include "services/sharing.h"

namespace zintra {

void Fb::create(GameContext& context) {
  sprite = Sprite::fb;
  fb_click = context.tweens.create(id());
  fb_start = 0;
  fb_timer = 0;
  end_step(context);
}

void Fb::step(GameContext& context) {
  if (!delayed_action_due(context.game_state, fb_start, fb_timer, 20)) return;
  // Ready again at once: the player may share as often as they like.
  reset_delayed_action(fb_start, fb_timer);
  facebook_share(context);
}

void Fb::end_step(GameContext& context) {
  const ViewEdges view = edges_of(context.scene.view);
  x = view.right - 250;
  y = view.bottom - 75;
}

void Fb::released(GameContext& context) {
  press_bounce(context, fb_click);
  start_delayed_action(fb_start);
  play_sound(context, Sound::btn_click);
}

void Fb::draw(GameContext& context) {
  context.painter.self(*this);
}

void Fb::fields(std::vector<Field>& out) const {
  out.push_back({"fb_start", fb_start});
  out.push_back({"fb_timer", fb_timer});
}

}  // namespace zintra
