#include "platform/web/port_mapping.h"

#include <cmath>
#include <numbers>

namespace zintra {
namespace {

// A view of no size maps everything onto its port's corner instead of dividing by zero.
double ratio(double port, double world) {
  return world > 0 ? port / world : 0;
}

}  // namespace

PortMapping::PortMapping(const View& view)
    : view_(view),
      scale_x_(ratio(view.port_width, view.width)),
      scale_y_(ratio(view.port_height, view.height)) {}

Point PortMapping::to_port(Point world) const {
  return Point{view_.port_x + (world.x - view_.left) * scale_x_,
               view_.port_y + (world.y - view_.top) * scale_y_};
}

Affine PortMapping::sprite(Point world, double scale_x, double scale_y, double angle) const {
  // y grows downward, so a counter-clockwise turn on screen is a negative one in the canvas's
  // frame: view scale * rotation(-angle) * sprite scale.
  const double radians = angle * std::numbers::pi / 180.0;
  const double cos = std::cos(radians);
  const double sin = std::sin(radians);
  const Point at = to_port(world);
  return Affine{scale_x_ * cos * scale_x,
                -scale_y_ * sin * scale_x,
                scale_x_ * sin * scale_y,
                scale_y_ * cos * scale_y,
                at.x,
                at.y};
}

}  // namespace zintra
