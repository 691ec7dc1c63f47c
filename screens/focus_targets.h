// The buttons a keyboard or gamepad can press on the shown screen: the enabled buttons
// (enabled_buttons.h), each with its box and centre in the display's pixels (what pointer events
// are measured in), in reading order, which of them the focus starts on and going back presses,
// and what a screen reader says of each: its name and its state. A back end presses one by sending
// a pointer's press and release at its centre, so the game hears exactly what a tap would have told
// it.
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
  Point centre;                   // a press and release there reach the button
  bool first = false;             // where the focus starts: the button most players want next
  bool goes_back = false;         // what Escape or a gamepad's B presses
  std::string_view name{};        // what a screen reader calls it
  std::optional<bool> pressed{};  // for a toggle, whether it is on
  bool waiting = false;           // fading in, or between its release and its action
};

[[nodiscard]] std::vector<FocusTarget> focus_targets(GameContext& context);

}  // namespace zintra
