// The buttons a press would work on now, and where they stand on the display: what a keyboard
// moves its focus between.
#pragma once

#include <string_view>
#include <vector>

#include "content/game_context.h"
#include "foundation/entity_id.h"
#include "foundation/spatial_grid.h"
#include "screens/button_row.h"

namespace zintra {

struct ButtonArea {
  std::string_view kind;
  const ButtonRow* row = nullptr;
  EntityId id;
  Bounds area;   // the box around its collision shape, in display pixels
  Point centre;  // of that box: a press and release there reach the button
};

// In creation order; a button outside the view (the settings panel's while it is closed) is
// left out.
[[nodiscard]] std::vector<ButtonArea> enabled_buttons(GameContext& context);

}  // namespace zintra
