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

// The part of a sprite an image holds, in world pixels, and the sprite's origin in it.
struct SpriteFrame {
  int width = 0;
  int height = 0;
  double origin_x = 0;
  double origin_y = 0;
};

[[nodiscard]] inline SpriteFrame whole_frame(const SpriteInfo& sprite) {
  return SpriteFrame{sprite.width, sprite.height, sprite.origin_x, sprite.origin_y};
}

// A negative scale mirrors the image about its origin, so the origin stays on (x, y).
[[nodiscard]] SpritePlacement place_sprite(const ViewMapping& mapping, const SpriteFrame& sprite,
                                           double x, double y, double scale_x, double scale_y);

}  // namespace zintra
