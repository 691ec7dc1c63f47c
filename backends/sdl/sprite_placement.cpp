/*
 * Works out a sprite's port rectangle by mapping its world position first, then stepping back from
 * that point by the scaled distance to its origin.
 */
#include "backends/sdl/sprite_placement.h"

#include <cmath>

namespace zintra {
namespace {

// The origin's distance from the destination's near edge once the image is scaled.
double pivot(double origin, int size, double scale, double port_scale) {
  // Mirroring swaps the edges, so the origin is measured from the opposite one: size 10, origin 3,
  // scale -2 and port scale 1.5 give 7 * 2 * 1.5 = 21, not 9.
  const double from_edge = scale < 0 ? size - origin : origin;
  return from_edge * std::fabs(scale) * port_scale;
}

}  // namespace

SpritePlacement place_sprite(const ViewMapping& mapping, const SpriteFrame& sprite, double x,
                             double y, double scale_x, double scale_y) {
  const Point at = mapping.to_port(Point{x, y});
  SpritePlacement placement;
  placement.width = sprite.width * std::fabs(scale_x) * mapping.scale_x();
  placement.height = sprite.height * std::fabs(scale_y) * mapping.scale_y();
  placement.pivot_x = pivot(sprite.origin_x, sprite.width, scale_x, mapping.scale_x());
  placement.pivot_y = pivot(sprite.origin_y, sprite.height, scale_y, mapping.scale_y());
  placement.x = at.x - placement.pivot_x;
  placement.y = at.y - placement.pivot_y;
  // Width and height dropped the scale's sign, so the flips carry it; a zero scale counts as
  // unmirrored.
  placement.flip_x = scale_x < 0;
  placement.flip_y = scale_y < 0;
  return placement;
}

}  // namespace zintra
