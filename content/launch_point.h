// Where the lightning bolt starts: empty, or the centre of the last charged circuit.
// It belongs to no screen, so it survives screen changes.
#pragma once

#include <optional>

#include "platform/types.h"

namespace zintra {

struct LaunchPoint {
  std::optional<Point> point;

  void clear() { point.reset(); }
  void add(Point p) { point = p; }
  [[nodiscard]] bool empty() const { return !point.has_value(); }
};

}  // namespace zintra
