#include "backends/sdl/line_strip_mesh.h"

#include <algorithm>
#include <cmath>

namespace zintra {
namespace {

// A sharper corner than this is cut short rather than drawn as a long spike.
constexpr float miter_limit = 2;
constexpr int columns_per_point = 4;  // outer edge, core edge, core edge, outer edge

SDL_FPoint normal_of(SDL_FPoint direction) {
  return SDL_FPoint{-direction.y, direction.x};
}

// The way across the strip at a corner, long enough to keep the width on both segments.
SDL_FPoint miter(SDL_FPoint before, SDL_FPoint after) {
  const SDL_FPoint a = normal_of(before);
  const SDL_FPoint b = normal_of(after);
  const float x = a.x + b.x;
  const float y = a.y + b.y;
  const float length = std::hypot(x, y);
  if (length < 1e-4f) return a;  // the strip doubles back on itself
  const SDL_FPoint unit{x / length, y / length};
  const float reach = std::min(miter_limit, 1 / std::max(1e-4f, unit.x * a.x + unit.y * a.y));
  return SDL_FPoint{unit.x * reach, unit.y * reach};
}

}  // namespace

void LineStripMesh::build(std::span<const SDL_FPoint> points, float width, SDL_Color colour) {
  vertices_.clear();
  indices_.clear();
  if (points.size() < 2 || !(width > 0)) return;
  // One direction per segment; a segment of no length takes its neighbour's.
  directions_.clear();
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const float dx = points[i + 1].x - points[i].x;
    const float dy = points[i + 1].y - points[i].y;
    const float length = std::hypot(dx, dy);
    directions_.push_back(length > 1e-6f ? SDL_FPoint{dx / length, dy / length} : SDL_FPoint{0, 0});
  }
  SDL_FPoint last{1, 0};
  for (auto it = directions_.rbegin(); it != directions_.rend(); ++it) {
    if (it->x != 0 || it->y != 0) last = *it;
  }
  for (SDL_FPoint& direction : directions_) {
    if (direction.x == 0 && direction.y == 0) direction = last;
    last = direction;
  }

  const float core = std::max(0.0f, width - 1) / 2;
  SDL_Color ink = colour;
  ink.a = static_cast<Uint8>(std::lround(colour.a * std::min(1.0f, width)));
  SDL_Color clear = colour;
  clear.a = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const SDL_FPoint before = directions_[i == 0 ? 0 : i - 1];
    const SDL_FPoint after = directions_[std::min(i, directions_.size() - 1)];
    add_column(points[i], miter(before, after), core, ink, clear);
    if (i > 0) join_columns(static_cast<int>((i - 1) * columns_per_point));
  }
}

void LineStripMesh::add_column(SDL_FPoint at, SDL_FPoint across, float core, SDL_Color ink,
                               SDL_Color clear) {
  const float reach[columns_per_point] = {core + 1, core, -core, -core - 1};
  for (int k = 0; k < columns_per_point; ++k) {
    const bool edge = k == 0 || k == columns_per_point - 1;
    vertices_.push_back(
        SDL_Vertex{SDL_FPoint{at.x + across.x * reach[k], at.y + across.y * reach[k]},
                   edge ? clear : ink, SDL_FPoint{0, 0}});
  }
}

void LineStripMesh::join_columns(int first) {
  const int next = first + columns_per_point;
  for (int k = 0; k + 1 < columns_per_point; ++k) {
    const int quad[6] = {first + k, next + k, next + k + 1, first + k, next + k + 1, first + k + 1};
    indices_.insert(indices_.end(), std::begin(quad), std::end(quad));
  }
}

}  // namespace zintra
