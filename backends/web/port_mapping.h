// World pixels to the canvas's device pixels through one frame's view. Kept free of the page so
// the maths can be checked natively.
#pragma once

#include "platform/types.h"
#include "platform/view_mapping.h"

namespace zintra {

// A 2D affine map as the canvas takes it: (x, y) -> (a x + c y + e, b x + d y + f).
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

class PortMapping {
 public:
  explicit PortMapping(const View& view) : mapping_(view) {}

  [[nodiscard]] Point to_port(Point world) const { return mapping_.to_port(world); }
  // Port pixels per world pixel along each axis (equal once the view is fitted).
  [[nodiscard]] double scale_x() const { return mapping_.scale_x(); }
  [[nodiscard]] double scale_y() const { return mapping_.scale_y(); }

  // Image pixels, relative to the sprite's origin, to port pixels: scaled, then turned by the
  // game's angle (degrees, counter-clockwise on screen), then placed at the world point.
  [[nodiscard]] Affine sprite(Point world, double scale_x, double scale_y, double angle) const;

 private:
  ViewMapping mapping_;
};

}  // namespace zintra
