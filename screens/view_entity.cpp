#include "screens/view_entity.h"

#include <algorithm>
#include <cmath>

#include "content/game_context.h"
#include "content/game_state.h"

namespace zintra {

View fitted_view(double world_width, double world_height, double output_width, double output_height,
                 const View& current) {
  View view = current;
  const double world_ratio = world_width / world_height;
  const double output_ratio = output_width / output_height;
  if (world_ratio > output_ratio) {
    // At least one world pixel: an output thousands of times taller than wide would round to 0.
    view.width = std::max(1.0, std::round(world_height * output_ratio));
    view.height = world_height;
  } else {
    view.width = world_width;
    view.height = std::max(1.0, std::round(world_width / output_ratio));
  }
  view.left = (world_width - view.width) / 2;
  view.top = (world_height - view.height) / 2;
  view.port_width = output_width;
  view.port_height = output_height;
  return view;
}

// Fitted as the screen is placed too, so the buttons at its edges take their places from the
// view the first frame shows.
void ViewEntity::create(GameContext& context) {
  fit_to_display(context);
}

void ViewEntity::pre_draw(GameContext& context) {
  context.platform.display.request_window_size(576, 1024);
  fit_to_display(context);
}

void ViewEntity::fit_to_display(GameContext& context) {
  const Size output = context.platform.display.output_size();
  // A minimised window reports 0; counting it as 1 keeps every ratio finite.
  context.game_state.cur_width = std::max(1, output.width);
  context.game_state.cur_height = std::max(1, output.height);
  View& view = context.scene.view;
  if (view.port_width != context.game_state.cur_width ||
      view.port_height != context.game_state.cur_height) {
    view = fitted_view(context.scene.world_width(), context.scene.world_height(),
                       context.game_state.cur_width, context.game_state.cur_height, view);
  }
}

}  // namespace zintra
