// World pixels to port pixels through a frame's view, and back: the one mapping drawing and
// pointer input must agree on.
#pragma once

#include "platform/types.h"

namespace zintra {

class ViewMapping {
 public:
  explicit ViewMapping(const View& view);

  [[nodiscard]] Point to_port(Point world) const;
  [[nodiscard]] Point to_world(Point port) const;
  // Port pixels per world pixel along each axis.
  [[nodiscard]] double scale_x() const { return scale_x_; }
  [[nodiscard]] double scale_y() const { return scale_y_; }

 private:
  View view_;
  double scale_x_;
  double scale_y_;
};

}  // namespace zintra
