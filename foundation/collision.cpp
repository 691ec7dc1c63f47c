/*
 * Places sprite shapes in the world and tests them for overlap. Collision first tries a cheap
 * path: when both entities are evenly scaled circles, their centres and radii decide. Any other
 * pair goes through shape_of, which builds full world shapes, and then to the free overlaps
 * function, which picks a circle or polygon test. The polygon tests hold only for convex outlines,
 * in either winding. Comparisons are strict throughout, so shapes that only touch stay apart.
 */
#include "foundation/collision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/det_math.h"
#include "foundation/entity.h"

namespace zintra {
namespace {

struct Transform {
  double x, y, scale_x, scale_y, cos_a, sin_a;

  // Angles are counter-clockwise on screen with y growing downward.
  [[nodiscard]] WorldShape::Vertex apply(Point p) const {
    // Scaling comes before turning, so an uneven scale stretches along the sprite's own axes, not
    // the screen's.
    const double px = p.x * scale_x;
    const double py = p.y * scale_y;
    // At 90 degrees the point (10, 0) lands at (x, y - 10), which is up on screen.
    return {x + px * cos_a + py * sin_a, y - px * sin_a + py * cos_a};
  }
};

Transform transform_of(const Entity& entity) {
  // Most shapes are never turned: skip the trigonometry for them.
  if (entity.angle == 0) return Transform{entity.x, entity.y, entity.scale_x, entity.scale_y, 1, 0};
  const double radians = entity.angle * std::numbers::pi / 180.0;
  return Transform{entity.x,       entity.y,          entity.scale_x,
                   entity.scale_y, det::cos(radians), det::sin(radians)};
}

// Approximates an unevenly scaled circle by a polygon with its corners on the ellipse, so the
// outline lies slightly inside the true curve between corners. The circle is sampled before the
// transform, which then supplies both the stretch and the turn.
void ellipse(const Shape& shape, const Transform& t, WorldShape& out) {
  out.kind = Shape::Kind::polygon;
  out.count = WorldShape::max_points;
  for (int i = 0; i < out.count; ++i) {
    const double a = 2 * std::numbers::pi * i / out.count;
    out.points[static_cast<std::size_t>(i)] = t.apply(Point{
        shape.centre.x + shape.radius * det::cos(a), shape.centre.y + shape.radius * det::sin(a)});
  }
}

using Vertex = WorldShape::Vertex;

// The sign tells on which side of the line from o through a the point b lies; 0 means on the line.
double cross(Vertex o, Vertex a, Point b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The shoelace sum is negative for one winding and positive for the other, hence the absolute
// value.
double polygon_area(const WorldShape& s) {
  double twice = 0;
  for (int i = 0; i < s.count; ++i) {
    const Vertex a = s.points[static_cast<std::size_t>(i)];
    const Vertex b = s.points[static_cast<std::size_t>((i + 1) % s.count)];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) / 2;
}

bool empty(const WorldShape& s) {
  if (s.kind == Shape::Kind::none) return true;
  if (s.kind == Shape::Kind::circle) return s.radius <= 0;
  // A scale of 0 on one axis flattens a polygon into a line. Without this check, the edge tests
  // could still report an overlap where the line crosses another shape.
  return s.count < 3 || polygon_area(s) <= 0;
}

// Strictly inside a convex polygon of either winding.
bool inside_polygon(const WorldShape& s, Point p) {
  bool positive = false;
  bool negative = false;
  for (int i = 0; i < s.count; ++i) {
    const double c = cross(s.points[static_cast<std::size_t>(i)],
                           s.points[static_cast<std::size_t>((i + 1) % s.count)], p);
    // A point on an edge's line gives 0 and sets both flags, so the border counts as outside.
    if (c >= 0) positive = true;
    if (c <= 0) negative = true;
    if (positive && negative) return false;
  }
  return true;
}

double distance_to_segment_squared(Point p, Vertex a, Vertex b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length = dx * dx + dy * dy;
  // t is the position of the nearest point along the edge, 0 at a and 1 at b. An edge of no length
  // uses a itself, which avoids dividing by zero.
  double t = length > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0;
  // Beyond either end, the nearest point is the corner.
  t = std::clamp(t, 0.0, 1.0);
  const double ex = a.x + t * dx - p.x;
  const double ey = a.y + t * dy - p.y;
  return ex * ex + ey * ey;
}

// The centre test is needed for a small circle deep inside a large polygon, where no edge comes
// within its radius.
bool circle_polygon(const WorldShape& circle, const WorldShape& polygon) {
  if (inside_polygon(polygon, circle.centre)) return true;
  const double r2 = circle.radius * circle.radius;
  for (int i = 0; i < polygon.count; ++i) {
    if (distance_to_segment_squared(
            circle.centre, polygon.points[static_cast<std::size_t>(i)],
            polygon.points[static_cast<std::size_t>((i + 1) % polygon.count)]) < r2) {
      return true;
    }
  }
  return false;
}

// True when an edge normal of `a` separates the two polygons (touching counts as apart).
bool separated_by_edges_of(const WorldShape& a, const WorldShape& b) {
  for (int i = 0; i < a.count; ++i) {
    const Vertex p = a.points[static_cast<std::size_t>(i)];
    const Vertex q = a.points[static_cast<std::size_t>((i + 1) % a.count)];
    // The normal is not brought to unit length: both polygons are projected on the same one, so
    // the comparison is unaffected.
    const double nx = q.y - p.y;
    const double ny = p.x - q.x;
    double min_a = INFINITY, max_a = -INFINITY, min_b = INFINITY, max_b = -INFINITY;
    for (int k = 0; k < a.count; ++k) {
      const double d = a.points[static_cast<std::size_t>(k)].x * nx +
                       a.points[static_cast<std::size_t>(k)].y * ny;
      min_a = std::min(min_a, d);
      max_a = std::max(max_a, d);
    }
    for (int k = 0; k < b.count; ++k) {
      const double d = b.points[static_cast<std::size_t>(k)].x * nx +
                       b.points[static_cast<std::size_t>(k)].y * ny;
      min_b = std::min(min_b, d);
      max_b = std::max(max_b, d);
    }
    // Spans of 0 to 10 and 10 to 20 only touch, so they count as separated.
    if (max_a <= min_b || max_b <= min_a) return true;
  }
  return false;
}

}  // namespace

// An entity with no sprite, or with an id past the manifest's end, gets a shape of kind none,
// which overlaps nothing.
WorldShape Collision::shape_of(const Entity& entity) const {
  WorldShape out;
  if (!entity.sprite) return out;
  const auto index = static_cast<std::size_t>(*entity.sprite);
  if (index >= assets_.sprites.size()) return out;
  const Shape& shape = assets_.sprites[index].shape;
  const Transform t = transform_of(entity);
  switch (shape.kind) {
    case Shape::Kind::none:
      break;
    case Shape::Kind::circle:
      // Absolute values let a mirrored sprite, such as one scaled -2 by 2, stay a circle, here
      // with twice the radius.
      if (std::abs(entity.scale_x) == std::abs(entity.scale_y)) {
        out.kind = Shape::Kind::circle;
        const WorldShape::Vertex centre = t.apply(shape.centre);
        out.centre = Point{centre.x, centre.y};
        out.radius = shape.radius * std::abs(entity.scale_x);
      } else {
        ellipse(shape, t, out);
      }
      break;
    case Shape::Kind::polygon:
      out.kind = Shape::Kind::polygon;
      // The point array has a fixed size, so points past max_points are dropped.
      out.count = static_cast<int>(std::min<std::size_t>(shape.points.size(), out.max_points));
      for (int i = 0; i < out.count; ++i) {
        out.points[static_cast<std::size_t>(i)] =
            t.apply(shape.points[static_cast<std::size_t>(i)]);
      }
      break;
  }
  return out;
}

// Adds one entry for every sprite, circle or not, so that circles_ and the manifest share the same
// index. The manifest is kept by reference and must outlive this object.
Collision::Collision(const AssetManifest& assets) : assets_(assets) {
  for (const SpriteInfo& sprite : assets.sprites) {
    const bool circle = sprite.shape.kind == Shape::Kind::circle;
    circles_.push_back(SpriteCircle{sprite.shape.centre, circle ? sprite.shape.radius : 0});
  }
}

std::optional<Collision::Circle> Collision::circle_of(const Entity& entity) const {
  if (!entity.sprite) return std::nullopt;
  const auto index = static_cast<std::size_t>(*entity.sprite);
  if (index >= circles_.size()) return std::nullopt;
  const SpriteCircle& circle = circles_[index];
  const double scale = std::abs(entity.scale_x);
  // Returning nothing means "not a plain circle", not "no shape"; the caller then takes the
  // general path.
  if (circle.radius == 0 || scale != std::abs(entity.scale_y)) return std::nullopt;
  // A circle centred on the sprite's origin does not move when turned, so the transform can be
  // skipped.
  if (circle.centre.x == 0 && circle.centre.y == 0) {
    return Circle{Point{entity.x, entity.y}, circle.radius * scale};
  }
  const WorldShape::Vertex centre = transform_of(entity).apply(circle.centre);
  return Circle{Point{centre.x, centre.y}, circle.radius * scale};
}

bool Collision::overlaps(const Entity& a, const Entity& b) const {
  const auto circle_a = circle_of(a);
  const auto circle_b = circle_of(b);
  if (circle_a && circle_b) {
    // A scale of 0 still yields a circle, with radius 0, which must not overlap a larger one
    // around it.
    if (circle_a->radius <= 0 || circle_b->radius <= 0) return false;
    const double dx = circle_a->centre.x - circle_b->centre.x;
    const double dy = circle_a->centre.y - circle_b->centre.y;
    const double reach = circle_a->radius + circle_b->radius;
    // Squared distances avoid a square root. Radii 3 and 4 with centres 7 apart compare 49 with
    // 49, so they do not overlap.
    return dx * dx + dy * dy < reach * reach;
  }
  return overlaps_in_general(a, b);
}

// Out of line, so the circle case above keeps a small stack frame.
__attribute__((noinline)) bool Collision::overlaps_in_general(const Entity& a,
                                                              const Entity& b) const {
  return zintra::overlaps(shape_of(a), shape_of(b));
}

bool Collision::contains(const Entity& entity, Point point) const {
  return zintra::contains(shape_of(entity), point);
}

bool overlaps(const WorldShape& a, const WorldShape& b) {
  if (empty(a) || empty(b)) return false;
  const bool a_circle = a.kind == Shape::Kind::circle;
  const bool b_circle = b.kind == Shape::Kind::circle;
  if (a_circle && b_circle) {
    const double dx = a.centre.x - b.centre.x;
    const double dy = a.centre.y - b.centre.y;
    const double reach = a.radius + b.radius;
    return dx * dx + dy * dy < reach * reach;
  }
  if (a_circle) return circle_polygon(a, b);
  if (b_circle) return circle_polygon(b, a);
  // Both calls are needed, as the only separating direction may belong to an edge of either
  // polygon.
  return !separated_by_edges_of(a, b) && !separated_by_edges_of(b, a);
}

bool contains(const WorldShape& shape, Point point) {
  if (empty(shape)) return false;
  if (shape.kind == Shape::Kind::circle) {
    const double dx = point.x - shape.centre.x;
    const double dy = point.y - shape.centre.y;
    return dx * dx + dy * dy < shape.radius * shape.radius;
  }
  return inside_polygon(shape, point);
}

}  // namespace zintra
