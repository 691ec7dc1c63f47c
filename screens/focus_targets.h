// The buttons a keyboard or gamepad can press on the shown screen: those a pointer could press
// right now, each with its box and centre in the display's pixels (what pointer events are
// measured in), in reading order. A back end presses one by sending a pointer's press and
// release at its centre, so the game hears exactly what a tap would have told it.
#pragma once

#include <string_view>
#include <vector>

#include "platform/types.h"

namespace zintra {

class ZintraGame;

struct FocusTarget {
  std::string_view kind;
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  bool first = false;      // where the focus starts: the button most players want next
  bool goes_back = false;  // what Escape or a gamepad's B presses

  [[nodiscard]] Point centre() const { return Point{(left + right) / 2, (top + bottom) / 2}; }
};

[[nodiscard]] std::vector<FocusTarget> focus_targets(ZintraGame& game);

}  // namespace zintra
