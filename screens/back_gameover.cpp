/*
 * Takes a home button from release to screen change: the release clears the launch point and
 * starts the wait, and step counts it down to the start menu. The button follows the view's lower
 * left corner.
 */
#include "screens/back_gameover.h"

#include "content/asset_names.h"
#include "content/game_context.h"
#include "content/launch_point.h"
#include "content/sound.h"
#include "screens/view_edges.h"

namespace zintra {

void BackGameover::create(GameContext& context) {
  sprite = Sprite::back_gameover;
  button.create(context, id());
  // Places the button at once, without waiting for the first end step.
  end_step(context);
}

bool BackGameover::button_enabled(GameContext& /*context*/) {
  return true;
}

void BackGameover::step(GameContext& context) {
  // Each call adds delta to the timer, so it must run just once per step.
  if (!button.wait_over(context.game_state, 20)) return;
  button.reset();
  context.go_to(ScreenId::start_menu);
}

void BackGameover::end_step(GameContext& context) {
  const ViewEdges view = edges_of(context.scene.view);
  x = view.left + 75;
  y = view.bottom - 75;
}

void BackGameover::released(GameContext& context) {
  context.launch_point.clear();
  button.bounce(context);
  button.begin_wait();
  play_sound(context, Sound::btn_click);
}

void BackGameover::draw(GameContext& context) {
  context.painter.self(*this);
}

void BackGameover::fields(std::vector<Field>& out) const {
  button.fields(out, "back_start", "back_timer");
}

}  // namespace zintra
