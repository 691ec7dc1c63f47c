/*
 * Works out a world-space box in two stages. The sprite's rectangle is first widened to take in
 * its collision shape, in unscaled coordinates about the origin; the result is then scaled and
 * moved to the entity's position. A turned entity gets a square around that position instead, wide
 * enough for any angle.
 */
#include "foundation/entity_extent.h"

#include <algorithm>
#include <cmath>

#include "foundation/entity.h"

namespace zintra {
namespace {

// The image's rectangle and its shape, unscaled, from the sprite's origin.
Bounds local_extent(const SpriteInfo& sprite) {
  Bounds out{-sprite.origin_x, -sprite.origin_y, sprite.width - sprite.origin_x,
             sprite.height - sprite.origin_y};
  const auto take = [&out](double x, double y) {
    out.left = std::min(out.left, x);
    out.top = std::min(out.top, y);
    out.right = std::max(out.right, x);
    out.bottom = std::max(out.bottom, y);
  };
  const Shape& shape = sprite.shape;
  if (shape.kind == Shape::Kind::circle) {
    take(shape.centre.x - shape.radius, shape.centre.y - shape.radius);
    take(shape.centre.x + shape.radius, shape.centre.y + shape.radius);
  }
  for (const Point& p : shape.points)
    take(p.x, p.y);
  return out;
}

}  // namespace

Bounds extent_of(const Entity& entity, const AssetManifest& assets) {
  const Bounds at{entity.x, entity.y, entity.x, entity.y};
  if (!entity.sprite) return at;
  const auto index = static_cast<std::size_t>(*entity.sprite);
  // An index past the manifest is treated like having no sprite.
  if (index >= assets.sprites.size()) return at;
  const Bounds local = local_extent(assets.sprites[index]);
  const double x0 = local.left * entity.scale_x;
  const double x1 = local.right * entity.scale_x;
  const double y0 = local.top * entity.scale_y;
  const double y1 = local.bottom * entity.scale_y;
  if (entity.angle == 0) {
    // A negative scale swaps the edges: left -10 and right 30 at scale -1 give x0 = 10 and x1 =
    // -30, so min and max put them back in order.
    return Bounds{entity.x + std::min(x0, x1), entity.y + std::min(y0, y1),
                  entity.x + std::max(x0, x1), entity.y + std::max(y0, y1)};
  }
  // Plain IEEE operations: the same bits on every build.
  const double far_x = std::max(std::abs(x0), std::abs(x1));
  const double far_y = std::max(std::abs(y0), std::abs(y1));
  // Distance to the farthest possible corner: far_x = 30 and far_y = 40 give a reach of 50.
  const double reach = std::sqrt(far_x * far_x + far_y * far_y);
  return Bounds{entity.x - reach, entity.y - reach, entity.x + reach, entity.y + reach};
}

}  // namespace zintra
