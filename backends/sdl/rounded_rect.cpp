/*
 * Draws a filled rounded rectangle as one triangle mesh. fill() lays down a centre vertex, has
 * add_outline() append an opaque ring and then a transparent ring, and joins them by index. The
 * vertex and index buffers are members cleared on every call, so their memory is reused between
 * shapes.
 */
#include "backends/sdl/rounded_rect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zintra {
namespace {

constexpr float step_length = 2;  // pixels of arc per straight piece
constexpr int min_steps = 2;
constexpr int max_steps = 64;

}  // namespace

// Appends 4 * (steps + 1) vertices. fill() relies on that count and on both outlines starting at
// the same place, since it pairs their points by index.
void RoundedRect::add_outline(const SDL_FRect& rect, float radius, float offset, int steps,
                              SDL_Color colour) {
  // Corner centres clockwise from the top-left; the outline runs `offset` outside the shape.
  const float left = rect.x + radius;
  const float right = rect.x + rect.w - radius;
  const float top = rect.y + radius;
  const float bottom = rect.y + rect.h - radius;
  const float centres[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  // A radius of 0.5 with offset -0.5 gives a reach of 0, so that corner's points all fall on its
  // centre.
  const float reach = std::max(0.0f, radius + offset);
  for (int corner = 0; corner < 4; ++corner) {
    // With y pointing down, pi is the left side, so the first corner sweeps from the left edge up
    // to the top edge and each later corner starts a quarter turn on.
    const double start = std::numbers::pi * (1.0 + corner * 0.5);
    for (int step = 0; step <= steps; ++step) {
      const double angle = start + std::numbers::pi * 0.5 * step / steps;
      const SDL_FPoint at{centres[corner][0] + reach * static_cast<float>(std::cos(angle)),
                          centres[corner][1] + reach * static_cast<float>(std::sin(angle))};
      vertices_.push_back(SDL_Vertex{at, colour, SDL_FPoint{0, 0}});
    }
  }
}

void RoundedRect::fill(SDL_Renderer* renderer, const SDL_FRect& rect, float radius,
                       SDL_Color colour) {
  if (rect.w <= 0 || rect.h <= 0) return;
  // Half the shorter side is the largest radius at which opposite corners do not overlap.
  radius = std::clamp(radius, 0.5f, std::min(rect.w, rect.h) / 2);
  // A radius of 10 has an arc of about 15.7 pixels, which gives 8 steps.
  const int steps =
      std::clamp(static_cast<int>(std::ceil(radius * std::numbers::pi_v<float> / 2 / step_length)),
                 min_steps, max_steps);
  // The colour itself is kept and only alpha drops to 0, so the fringe fades without darkening.
  SDL_Color clear = colour;
  clear.a = 0;
  vertices_.clear();
  indices_.clear();
  vertices_.push_back(
      SDL_Vertex{SDL_FPoint{rect.x + rect.w / 2, rect.y + rect.h / 2}, colour, SDL_FPoint{0, 0}});
  // Half a pixel in and half out: the fringe between them is where the edge's pixels fall.
  add_outline(rect, radius, -0.5f, steps, colour);
  add_outline(rect, radius, 0.5f, steps, clear);
  // With 8 steps a ring has 36 points: vertex 0 is the centre, 1 to 36 the inner ring, 37 to 72
  // the outer.
  const int ring = 4 * (steps + 1);
  for (int i = 0; i < ring; ++i) {
    const int inner = 1 + i;
    // The modulo closes the ring by joining its last point to its first.
    const int inner_next = 1 + (i + 1) % ring;
    const int outer = inner + ring;
    const int outer_next = inner_next + ring;
    // One fan triangle from the centre, then two that make the fringe quad between the rings.
    // Where one corner's last point meets the next corner's first, these span the straight side.
    const int triangles[9] = {0,          inner, inner_next, inner,     outer,
                              outer_next, inner, outer_next, inner_next};
    indices_.insert(indices_.end(), std::begin(triangles), std::end(triangles));
  }
  SDL_RenderGeometry(renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

}  // namespace zintra
