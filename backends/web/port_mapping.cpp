#include "backends/web/port_mapping.h"

#include <cmath>
#include <numbers>

namespace zintra {

Affine PortMapping::sprite(Point world, double scale_x, double scale_y, double angle) const {
  // y grows downward, so a counter-clockwise turn on screen is a negative one in the canvas's
  // frame: view scale * rotation(-angle) * sprite scale.
  const double radians = angle * std::numbers::pi / 180.0;
  const double cos = std::cos(radians);
  const double sin = std::sin(radians);
  const Point at = to_port(world);
  const double view_x = mapping_.scale_x();
  const double view_y = mapping_.scale_y();
  return Affine{view_x * cos * scale_x,
                -view_y * sin * scale_x,
                view_x * sin * scale_y,
                view_y * cos * scale_y,
                at.x,
                at.y};
}

}  // namespace zintra
