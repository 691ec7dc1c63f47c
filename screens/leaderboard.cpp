/*
 * A corner button that fades in and answers a release only while it is shown. The settings panel
 * slides it by playing x through button.tween, so this class and the panel both set x, and
 * end_step has to give way during a slide.
 */
#include "screens/leaderboard.h"

#include "content/asset_names.h"
#include "content/game_context.h"
#include "content/game_state.h"
#include "screens/settings_panel.h"
#include "screens/start_menu_layout.h"
#include "screens/view_edges.h"
#include "services/game_services_calls.h"

namespace zintra {

void Leaderboard::create(GameContext& context) {
  sprite = Sprite::leaderboard;
  button.create(context, id());
  alpha = 0;
  context.tweens.play_after(button.tween, TweenProperty::alpha, 0, 1, 0.75, Ease::EaseLinear, 2);
  anchor(context);
}

bool Leaderboard::button_enabled(GameContext& /*context*/) {
  return Button::shown(*this);
}

void Leaderboard::end_step(GameContext& context) {
  // Anchoring while the panel is open or moving would pull the button back from its slide.
  if (settings_panel_closed(context)) anchor(context);
}

void Leaderboard::anchor(GameContext& context) {
  const ViewEdges view = edges_of(context.scene.view);
  x = view.right - start_menu_layout::corner_inset;
  y = view.bottom - start_menu_layout::corner_inset;
}

void Leaderboard::released(GameContext& context) {
  if (button_enabled(context)) leaderboard_action(context);
}

void Leaderboard::draw(GameContext& context) {
  context.painter.self(*this);
}

}  // namespace zintra
