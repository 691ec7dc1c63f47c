#include "screens/rate_game.h"

#include "content/asset_names.h"
#include "content/game_context.h"
#include "content/game_state.h"
#include "screens/settings_panel.h"
#include "screens/start_menu_layout.h"
#include "screens/view_edges.h"
#include "services/sharing.h"

namespace zintra {

void RateGame::create(GameContext& context) {
  sprite = Sprite::rate_game;
  button.create(context, id());
  alpha = 0;
  context.tweens.play_after(button.tween, TweenProperty::alpha, 0, 1, 0.75, Ease::EaseLinear, 2);
  anchor(context);
}

// Away from its place it is sliding with the panel: a release that happens to land on it there
// is not meant for it.
bool RateGame::button_enabled(GameContext& context) {
  return Button::shown(*this) && x == anchor_x(context);
}

void RateGame::end_step(GameContext& context) {
  if (settings_panel_closed(context)) anchor(context);
}

double RateGame::anchor_x(GameContext& context) {
  return edges_of(context.scene.view).right - start_menu_layout::rate_inset;
}

void RateGame::anchor(GameContext& context) {
  x = anchor_x(context);
  y = edges_of(context.scene.view).bottom - start_menu_layout::corner_inset;
}

void RateGame::released(GameContext& context) {
  if (button_enabled(context)) rating_prompt(context);
}

void RateGame::draw(GameContext& context) {
  context.painter.self(*this);
}

}  // namespace zintra
