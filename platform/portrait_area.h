// The part of a window the game is shown in. From 9:21 to 3:4 the game fills the window and its
// view fitting crops the world; a wider window gets a centred 3:4 area, the widest shape the
// game's layout is made for, with a quiet backdrop beside it, and a taller one a centred 9:21
// area, the tallest phone's, with the backdrop above and below. That area is the display the game
// is told of, and pointer positions are measured from its corner.
#pragma once

#include "platform/types.h"

namespace zintra {

struct PortraitArea {
  int x = 0;  // the area's corner in the window's pixels
  int y = 0;
  int width = 1;
  int height = 1;

  [[nodiscard]] Size size() const { return Size{width, height}; }
  // Window pixels to the area's own, which is what the game measures pointers in.
  [[nodiscard]] Point to_area(Point window) const { return Point{window.x - x, window.y - y}; }
};

// What the window shows beside the area.
inline constexpr Rgb portrait_backdrop{38, 42, 50};

// For a window of the given size in pixels; a side of 0 (a minimised window) counts as 1.
[[nodiscard]] PortraitArea portrait_area(Size window);

}  // namespace zintra
