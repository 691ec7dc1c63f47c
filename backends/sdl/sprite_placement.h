// Where a sprite lands in the port: its destination rectangle, the point it turns about and its
// flips, from a world position, scales and the sprite's origin.
#pragma once

#include "platform/asset_manifest.h"
#include "platform/view_mapping.h"

namespace zintra {

struct SpritePlacement {
  double x = 0;  // top-left corner of the destination, port pixels
  double y = 0;
  double width = 0;
  double height = 0;
  double pivot_x = 0;  // the sprite's origin, relative to the destination's corner
  double pivot_y = 0;
  bool flip_x = false;
  bool flip_y = false;
};

// A negative scale mirrors the image about its origin, so the origin stays on (x, y).
[[nodiscard]] SpritePlacement place_sprite(const ViewMapping& mapping, const SpriteInfo& sprite,
                                           double x, double y, double scale_x, double scale_y);

}  // namespace zintra
