#include "backends/sdl/rounded_rect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zintra {
namespace {

constexpr int steps_per_corner = 8;

}  // namespace

void RoundedRect::fill(SDL_Renderer* renderer, const SDL_FRect& rect, float radius,
                       SDL_Color colour) {
  radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) / 2);
  // Corner centres clockwise from the top-left, each with the angle its arc starts at.
  const float left = rect.x + radius;
  const float right = rect.x + rect.w - radius;
  const float top = rect.y + radius;
  const float bottom = rect.y + rect.h - radius;
  const float centres[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  outline_.clear();
  for (int corner = 0; corner < 4; ++corner) {
    const double start = std::numbers::pi * (1.0 + corner * 0.5);
    for (int step = 0; step <= steps_per_corner; ++step) {
      const double angle = start + std::numbers::pi * 0.5 * step / steps_per_corner;
      const SDL_FPoint at{centres[corner][0] + radius * static_cast<float>(std::cos(angle)),
                          centres[corner][1] + radius * static_cast<float>(std::sin(angle))};
      outline_.push_back(SDL_Vertex{at, colour, SDL_FPoint{0, 0}});
    }
  }
  const SDL_Vertex middle{SDL_FPoint{rect.x + rect.w / 2, rect.y + rect.h / 2}, colour,
                          SDL_FPoint{0, 0}};
  triangles_.clear();
  for (std::size_t i = 0; i < outline_.size(); ++i) {
    triangles_.push_back(middle);
    triangles_.push_back(outline_[i]);
    triangles_.push_back(outline_[(i + 1) % outline_.size()]);
  }
  SDL_RenderGeometry(renderer, nullptr, triangles_.data(), static_cast<int>(triangles_.size()),
                     nullptr, 0);
}

}  // namespace zintra
