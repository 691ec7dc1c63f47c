#include "backends/sdl/sdl_canvas.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/sprite_placement.h"

namespace zintra {
namespace {

Uint8 channel(int value) {
  return static_cast<Uint8>(std::clamp(value, 0, 255));
}

Uint8 opacity(double alpha) {
  return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

SDL_RendererFlip flips(const SpritePlacement& placement) {
  int flip = SDL_FLIP_NONE;
  if (placement.flip_x) flip |= SDL_FLIP_HORIZONTAL;
  if (placement.flip_y) flip |= SDL_FLIP_VERTICAL;
  return static_cast<SDL_RendererFlip>(flip);
}

}  // namespace

void SdlCanvas::begin_frame(const View& view, Rgb clear) {
  mapping_ = ViewMapping(view);
  SDL_SetRenderDrawColor(renderer_, channel(clear.r), channel(clear.g), channel(clear.b), 255);
  SDL_RenderClear(renderer_);
}

void SdlCanvas::sprite(SpriteId sprite, double x, double y, double scale_x, double scale_y,
                       double angle, double alpha) {
  if (sprite >= manifest_.sprites.size() || alpha <= 0 || scale_x == 0 || scale_y == 0) return;
  const double shown =
      std::max(std::fabs(scale_x) * mapping_.scale_x(), std::fabs(scale_y) * mapping_.scale_y());
  SDL_Texture* texture = sprites_.texture(sprite, shown);
  if (texture == nullptr) return;
  const SpritePlacement placement =
      place_sprite(mapping_, manifest_.sprites[sprite], x, y, scale_x, scale_y);
  const SDL_FRect target{static_cast<float>(placement.x), static_cast<float>(placement.y),
                         static_cast<float>(placement.width), static_cast<float>(placement.height)};
  const SDL_FPoint pivot{static_cast<float>(placement.pivot_x),
                         static_cast<float>(placement.pivot_y)};
  SDL_SetTextureAlphaMod(texture, opacity(alpha));
  // The game turns counter-clockwise, SDL clockwise.
  SDL_RenderCopyExF(renderer_, texture, nullptr, &target, -angle, &pivot, flips(placement));
}

void SdlCanvas::text(FontId font, std::string_view text, double x, double y, Rgb colour,
                     double alpha, HAlign halign, VAlign valign) {
  if (font >= manifest_.fonts.size()) return;
  // Rasterised at the size it is shown, not scaled afterwards, so it stays sharp.
  const double size = manifest_.fonts[font].size * mapping_.scale_y();
  const TextStyle style{
      font, std::max(1, static_cast<int>(std::lround(size))), colour, alpha, halign, valign};
  text_.draw(text, mapping_.to_port(Point{x, y}), style);
}

void SdlCanvas::lines(std::span<const Point> points, Rgb colour, double alpha) {
  if (points.size() < 2 || alpha <= 0) return;
  strip_.clear();
  for (const Point& point : points) {
    const Point at = mapping_.to_port(point);
    strip_.push_back(SDL_FPoint{static_cast<float>(at.x), static_cast<float>(at.y)});
  }
  SDL_SetRenderDrawColor(renderer_, channel(colour.r), channel(colour.g), channel(colour.b),
                         opacity(alpha));
  SDL_RenderDrawLinesF(renderer_, strip_.data(), static_cast<int>(strip_.size()));
}

}  // namespace zintra
