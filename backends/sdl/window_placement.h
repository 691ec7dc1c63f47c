// Where the desktop window opens: where the player left it when that is still on a display,
// otherwise centred in the primary display's usable area (the desktop less its panels) at the
// game's requested size, or the largest size of the same shape that fits there.
#pragma once

#include <optional>
#include <span>

#include "platform/types.h"

namespace zintra {

// A window's client area or a display's usable area, in the window system's units.
struct WindowRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The window manager's frame around the client area.
struct WindowBorders {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

// The requested size when it fits the room; otherwise the largest size of its exact shape (9:16
// for 576 x 1024) that does.
[[nodiscard]] Size largest_fitting(Size requested, Size room);

// The client area for a window of the requested size, framed by borders, centred in usable.
[[nodiscard]] WindowRect centred_window(Size requested, const WindowRect& usable,
                                        const WindowBorders& borders);

// Whether a remembered window can be reopened as it was: its title bar's middle is on one of
// the usable areas, and it is no larger than that area.
[[nodiscard]] bool still_fits(const WindowRect& saved, std::span<const WindowRect> usable_areas);

// Where to open: the remembered rectangle when it still fits, else centred in the first usable
// area (the primary display's); nothing when there is no display to measure.
[[nodiscard]] std::optional<WindowRect> opening_window(Size requested,
                                                       const std::optional<WindowRect>& saved,
                                                       std::span<const WindowRect> usable_areas);

}  // namespace zintra
