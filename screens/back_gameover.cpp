#include "screens/back_gameover.h"

#include "game/game_context.h"
#include "game/launch_point.h"
#include "game/sound.h"
#include "screens/delayed_action.h"
#include "screens/press_bounce.h"
#include "screens/view_edges.h"

namespace zintra {

void BackGameover::create(GameContext& context) {
  sprite = Sprite::back_gameover;
  back_click = context.tweens.create(id());
  back_start = 0;
  back_timer = 0;
  end_step(context);
}

void BackGameover::step(GameContext& context) {
  if (!delayed_action_due(context.game_state, back_start, back_timer, 20)) return;
  reset_delayed_action(back_start, back_timer);
  context.go_to(ScreenId::start_menu);
}

void BackGameover::end_step(GameContext& context) {
  const ViewEdges view = edges_of(context.scene.view);
  x = view.left + 75;
  y = view.bottom - 75;
}

void BackGameover::released(GameContext& context) {
  context.launch_point.clear();
  press_bounce(context, back_click);
  start_delayed_action(back_start);
  play_sound(context, Sound::btn_click);
}

void BackGameover::draw(GameContext& context) {
  context.painter.self(*this);
}

void BackGameover::fields(std::vector<Field>& out) const {
  out.push_back({"back_start", back_start});
  out.push_back({"back_timer", back_timer});
}

}  // namespace zintra
