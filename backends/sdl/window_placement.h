// Where the desktop window opens: where the player left it, moved wholly inside the usable area
// (the desktop less its panels) of a display that is still there; otherwise centred in the
// primary display's usable area at a size of the game's shape that suits that display.
//
// A remembered place is the frame's outer corner with the client area's size: window managers
// put the frame, not the client area, where a new window asks to be, so the corner is what a
// reopened window asks for, and what it is given back.
#pragma once

#include <optional>
#include <span>

#include "platform/types.h"

namespace zintra {

// A window's client area, a remembered place, or a display's usable area, in the window
// system's units.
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

// The size a new window opens at: the request, grown on a large display to the largest size of
// its shape up to about 85 % of the room's height, and shrunk to the room on a small one.
[[nodiscard]] Size opening_size(Size requested, Size room);

// The client area for a new window, framed by borders, centred in usable.
[[nodiscard]] WindowRect centred_window(Size requested, const WindowRect& usable,
                                        const WindowBorders& borders);

// A client area's remembered place, and back.
[[nodiscard]] WindowRect frame_corner(const WindowRect& client, const WindowBorders& borders);
[[nodiscard]] WindowRect client_at(const WindowRect& corner, const WindowBorders& borders);

// The client area a remembered place reopens as: the same when its frame lies wholly in a usable
// area; else moved into the area it overlaps most (the first, the primary display's, when it
// overlaps none), shrunk to the largest of its shape when the frame is larger than that area.
[[nodiscard]] WindowRect reopened_window(const WindowRect& saved,
                                         std::span<const WindowRect> usable_areas,
                                         const WindowBorders& borders);

// Where to ask for the window before its frame is known: the remembered place, kept on a
// display, else centred in the first usable area; nothing when there is no display to measure.
[[nodiscard]] std::optional<WindowRect> opening_window(Size requested,
                                                       const std::optional<WindowRect>& saved,
                                                       std::span<const WindowRect> usable_areas);

}  // namespace zintra
