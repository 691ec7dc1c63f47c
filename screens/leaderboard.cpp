#include "screens/leaderboard.h"

#include "foundation/context.h"
#include "game/game_state.h"
#include "screens/settings_panel.h"
#include "screens/start_menu_layout.h"
#include "screens/view_edges.h"
#include "services/game_services_calls.h"

namespace zintra {

void Leaderboard::create(Context& context) {
  sprite = Sprite::leaderboard;
  game_state.leaderboard_tween = context.tweens.create(id());
  alpha = 0;
  context.tweens.play_after(game_state.leaderboard_tween, TweenProperty::alpha, 0, 1, 0.75,
                            Ease::EaseLinear, 2);
  anchor(context);
}

void Leaderboard::end_step(Context& context) {
  if (settings_panel_closed(context)) anchor(context);
}

void Leaderboard::anchor(Context& context) {
  const ViewEdges view = edges_of(context.scene.view);
  x = view.right - start_menu_layout::corner_inset;
  y = view.bottom - start_menu_layout::corner_inset;
}

void Leaderboard::released(Context& context) {
  if (alpha == 1) leaderboard_action(context);
}

void Leaderboard::draw(Context& context) {
  context.painter.self(*this);
}

}  // namespace zintra
