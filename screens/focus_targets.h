// The buttons a keyboard or gamepad can press on the shown screen: the enabled buttons
// (enabled_buttons.h), each with its box and centre in the display's pixels (what pointer events
// are measured in), in reading order, with its row's focus role, spoken name and, for a toggle,
// its state, and whether it is still fading in or waiting. A back end presses one by sending a
// pointer's press and release at its centre, so the game hears exactly what a tap would have told
// it; the page mirrors the list for screen readers.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace zintra {

struct GameContext;

struct FocusTarget {
  std::string_view kind;
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  Point centre;            // a press and release there reach the button
  bool first = false;      // where the focus starts: the button most players want next
  bool goes_back = false;  // what Escape or a gamepad's B presses
  std::string_view name;   // what a screen reader says for it
  std::optional<bool> on;  // a toggle's state; none for a plain button
  bool waiting = false;    // fading in, or between its answer and its action
};

[[nodiscard]] std::vector<FocusTarget> focus_targets(GameContext& context);

}  // namespace zintra
