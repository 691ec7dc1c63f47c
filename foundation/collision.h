// Overlap tests of the entities' collision shapes, which come with their sprites and follow
// the entity's position, scale and rotation.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/asset_manifest.h"

namespace zintra {

class Entity;

// A shape placed in the world. Circles scaled unevenly become polygons (ellipses).
struct WorldShape {
  static constexpr int max_points = 16;
  // Left uninitialised: shapes are built for every overlap test, and only `count` are used.
  struct Vertex {
    double x;
    double y;
  };
  Shape::Kind kind = Shape::Kind::none;
  Point centre;
  double radius = 0;
  std::array<Vertex, max_points> points;
  int count = 0;
};

class Collision {
 public:
  explicit Collision(const AssetManifest& assets);

  [[nodiscard]] WorldShape shape_of(const Entity& entity) const;
  [[nodiscard]] bool overlaps(const Entity& a, const Entity& b) const;
  [[nodiscard]] bool contains(const Entity& entity, Point point) const;

 private:
  struct Circle {
    Point centre;
    double radius;
  };
  // The shape as a plain circle when it is one (evenly scaled): the common, cheap case.
  [[nodiscard]] std::optional<Circle> circle_of(const Entity& entity) const;
  [[nodiscard]] bool overlaps_in_general(const Entity& a, const Entity& b) const;

  // Each sprite's circle, packed tightly: the overlap tests of a long run read it for every
  // circuit in every frame. A radius of 0 marks a sprite whose shape is not a circle.
  struct SpriteCircle {
    Point centre;
    double radius = 0;
  };

  const AssetManifest& assets_;
  std::vector<SpriteCircle> circles_;
};

// Shapes that merely touch, or have no area, do not overlap.
[[nodiscard]] bool overlaps(const WorldShape& a, const WorldShape& b);
[[nodiscard]] bool contains(const WorldShape& shape, Point point);

}  // namespace zintra
