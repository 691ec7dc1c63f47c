/*
 * Forwards drawing calls straight to the canvas, adding the current font, colour and alignment to
 * text and the colour to lines, so a setter affects just the calls made after it.
 */
#include "foundation/painter.h"

#include "foundation/entity.h"

namespace zintra {

void Painter::sprite(SpriteId sprite, double x, double y, double scale_x, double scale_y,
                     double angle, double alpha) {
  canvas_.sprite(sprite, x, y, scale_x, scale_y, angle, alpha);
}

void Painter::self(const Entity& entity) {
  // Without a sprite, nothing reaches the canvas.
  if (!entity.sprite) return;
  sprite(*entity.sprite, entity.x, entity.y, entity.scale_x, entity.scale_y, entity.angle,
         entity.alpha);
}

void Painter::text(double x, double y, std::string_view text) {
  canvas_.text(font_, text, x, y, colour_, 1, halign_, valign_);
}

void Painter::lines(std::span<const Point> points) {
  canvas_.lines(points, colour_, 1);
}

}  // namespace zintra
