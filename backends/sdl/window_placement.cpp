#include "backends/sdl/window_placement.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace zintra {
namespace {

// How much of a display's usable height a new window takes at most when it grows.
constexpr double opening_share = 0.85;

long long overlap(const WindowRect& a, const WindowRect& b) {
  const long long width = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const long long height = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return width > 0 && height > 0 ? width * height : 0;
}

const WindowRect& most_overlapped(const WindowRect& frame, std::span<const WindowRect> areas) {
  const auto most = std::max_element(areas.begin(), areas.end(), [&](const auto& a, const auto& b) {
    return overlap(frame, a) < overlap(frame, b);
  });
  return overlap(frame, *most) > 0 ? *most : areas.front();
}

// The start of a span of the given length inside [low, low + room), as near start as can be.
int kept_inside(int start, int length, int low, int room) {
  return std::max(low, std::min(start, low + room - length));
}

}  // namespace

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

Size opening_size(Size requested, Size room) {
  if (requested.width <= 0 || requested.height <= 0) return requested;
  const Size share{room.width, static_cast<int>(room.height * opening_share)};
  // An enormous request of the same shape, cut down to the share in whole steps.
  const Size grown = largest_fitting(Size{requested.width * 64, requested.height * 64}, share);
  if (grown.height > requested.height) return grown;
  return largest_fitting(requested, room);
}

WindowRect centred_window(Size requested, const WindowRect& usable, const WindowBorders& borders) {
  const Size room{usable.width - borders.left - borders.right,
                  usable.height - borders.top - borders.bottom};
  const Size size = opening_size(requested, room);
  return WindowRect{usable.x + borders.left + (room.width - size.width) / 2,
                    usable.y + borders.top + (room.height - size.height) / 2, size.width,
                    size.height};
}

WindowRect frame_corner(const WindowRect& client, const WindowBorders& borders) {
  return WindowRect{client.x - borders.left, client.y - borders.top, client.width, client.height};
}

WindowRect client_at(const WindowRect& corner, const WindowBorders& borders) {
  return WindowRect{corner.x + borders.left, corner.y + borders.top, corner.width, corner.height};
}

WindowRect reopened_window(const WindowRect& saved, std::span<const WindowRect> usable_areas,
                           const WindowBorders& borders) {
  const int frame_width = borders.left + borders.right;
  const int frame_height = borders.top + borders.bottom;
  if (usable_areas.empty()) return client_at(saved, borders);
  const WindowRect& area = most_overlapped(
      WindowRect{saved.x, saved.y, saved.width + frame_width, saved.height + frame_height},
      usable_areas);
  const Size size = largest_fitting(Size{saved.width, saved.height},
                                    Size{area.width - frame_width, area.height - frame_height});
  const WindowRect corner{kept_inside(saved.x, size.width + frame_width, area.x, area.width),
                          kept_inside(saved.y, size.height + frame_height, area.y, area.height),
                          size.width, size.height};
  return client_at(corner, borders);
}

std::optional<WindowRect> opening_window(Size requested, const std::optional<WindowRect>& saved,
                                         std::span<const WindowRect> usable_areas) {
  if (usable_areas.empty()) return std::nullopt;
  // The frame is not known before the window is shown; the window adds it then. Window
  // managers put the frame's corner where the window asks to be.
  if (saved) return reopened_window(*saved, usable_areas, WindowBorders{});
  return centred_window(requested, usable_areas.front(), WindowBorders{});
}

}  // namespace zintra
