#include "platform/view_mapping.h"

namespace zintra {
namespace {

// A degenerate view maps everything onto its port's corner rather than dividing by zero.
double ratio(double port, double world) {
  return world > 0 ? port / world : 0;
}

}  // namespace

ViewMapping::ViewMapping(const View& view)
    : view_(view),
      scale_x_(ratio(view.port_width, view.width)),
      scale_y_(ratio(view.port_height, view.height)) {}

Point ViewMapping::to_port(Point world) const {
  return Point{view_.port_x + (world.x - view_.left) * scale_x_,
               view_.port_y + (world.y - view_.top) * scale_y_};
}

Point ViewMapping::to_world(Point port) const {
  return Point{view_.left + (scale_x_ > 0 ? (port.x - view_.port_x) / scale_x_ : 0),
               view_.top + (scale_y_ > 0 ? (port.y - view_.port_y) / scale_y_ : 0)};
}

}  // namespace zintra
