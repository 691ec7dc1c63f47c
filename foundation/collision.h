// Overlap tests of the entities' collision shapes, which come with their sprites and follow
// the entity's position, scale and rotation.
#pragma once

#include <array>

#include "platform/asset_manifest.h"

namespace zintra {

class Entity;

// A shape placed in the world. Circles scaled unevenly become polygons (ellipses).
struct WorldShape {
  static constexpr int max_points = 16;
  Shape::Kind kind = Shape::Kind::none;
  Point centre;
  double radius = 0;
  std::array<Point, max_points> points{};
  int count = 0;
};

class Collision {
 public:
  explicit Collision(const AssetManifest& assets) : assets_(assets) {}

  [[nodiscard]] WorldShape shape_of(const Entity& entity) const;
  [[nodiscard]] bool overlaps(const Entity& a, const Entity& b) const;
  [[nodiscard]] bool contains(const Entity& entity, Point point) const;

 private:
  const AssetManifest& assets_;
};

// Shapes that merely touch, or have no area, do not overlap.
[[nodiscard]] bool overlaps(const WorldShape& a, const WorldShape& b);
[[nodiscard]] bool contains(const WorldShape& shape, Point point);

}  // namespace zintra
