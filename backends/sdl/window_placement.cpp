#include "backends/sdl/window_placement.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zintra {

Size largest_fitting(Size requested, Size room) {
  if (requested.width <= 0 || requested.height <= 0) return requested;
  if (requested.width <= room.width && requested.height <= room.height) return requested;
  // In whole steps of the reduced shape, so the window keeps it exactly.
  const int step = std::gcd(requested.width, requested.height);
  const int step_width = requested.width / step;
  const int step_height = requested.height / step;
  const int steps = std::min(room.width / step_width, room.height / step_height);
  if (steps >= 1) return Size{steps * step_width, steps * step_height};
  // A room smaller than one step: as near the shape as whole pixels allow.
  const double scale = std::min(static_cast<double>(room.width) / requested.width,
                                static_cast<double>(room.height) / requested.height);
  return Size{std::max(1, static_cast<int>(std::floor(requested.width * scale))),
              std::max(1, static_cast<int>(std::floor(requested.height * scale)))};
}

WindowRect centred_window(Size requested, const WindowRect& usable, const WindowBorders& borders) {
  const Size room{usable.width - borders.left - borders.right,
                  usable.height - borders.top - borders.bottom};
  const Size size = largest_fitting(requested, room);
  return WindowRect{usable.x + borders.left + (room.width - size.width) / 2,
                    usable.y + borders.top + (room.height - size.height) / 2, size.width,
                    size.height};
}

bool still_fits(const WindowRect& saved, std::span<const WindowRect> usable_areas) {
  if (saved.width <= 0 || saved.height <= 0) return false;
  const int middle = saved.x + saved.width / 2;
  return std::any_of(usable_areas.begin(), usable_areas.end(), [&](const WindowRect& area) {
    return middle >= area.x && middle < area.x + area.width && saved.y >= area.y &&
           saved.y < area.y + area.height && saved.width <= area.width &&
           saved.height <= area.height;
  });
}

std::optional<WindowRect> opening_window(Size requested, const std::optional<WindowRect>& saved,
                                         std::span<const WindowRect> usable_areas) {
  if (usable_areas.empty()) return std::nullopt;
  if (saved && still_fits(*saved, usable_areas)) return *saved;
  // The frame is not known before the window is shown; the window adds it then.
  return centred_window(requested, usable_areas.front(), WindowBorders{});
}

}  // namespace zintra
