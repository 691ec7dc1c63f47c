/*
 * A badge that fades in and is placed again from the view in every end_step, so it keeps its inset
 * when the view changes.
 */
#include "screens/info.h"

#include "content/asset_names.h"
#include "content/game_context.h"
#include "screens/start_menu_layout.h"
#include "screens/view_edges.h"

namespace zintra {

void Info::create(GameContext& context) {
  sprite = Sprite::info;
  info_tween = context.tweens.create(id());
  // Set here because the fade waits before it starts; the badge must be hidden until then.
  alpha = 0;
  context.tweens.play_after(info_tween, TweenProperty::alpha, 0, 1, 1, Ease::EaseLinear, 2);
  anchor(context);
}

void Info::end_step(GameContext& context) {
  anchor(context);
}

void Info::anchor(GameContext& context) {
  const ViewEdges view = edges_of(context.scene.view);
  x = view.right - start_menu_layout::info_inset;
  y = view.top + start_menu_layout::info_inset;
}

void Info::draw(GameContext& context) {
  context.painter.self(*this);
}

}  // namespace zintra
