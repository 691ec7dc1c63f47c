// The handlers' side of drawing: the drawing state (font, colour, alignment), which persists
// across draw handlers and frames, over the platform's canvas. Text and lines are opaque.
#pragma once

#include <span>
#include <string_view>

#include "platform/canvas.h"

namespace zintra {

class Entity;

class Painter {
 public:
  explicit Painter(Canvas& canvas) : canvas_(canvas) {}

  void set_font(FontId font) { font_ = font; }
  void set_colour(Rgb colour) { colour_ = colour; }
  void set_halign(HAlign halign) { halign_ = halign; }
  void set_valign(VAlign valign) { valign_ = valign; }

  void sprite(SpriteId sprite, double x, double y, double scale_x = 1, double scale_y = 1,
              double angle = 0, double alpha = 1);
  // The entity's own sprite with its position, scales, angle and opacity.
  void self(const Entity& entity);
  void text(double x, double y, std::string_view text);
  void lines(std::span<const Point> points);

 private:
  Canvas& canvas_;
  FontId font_ = 0;
  Rgb colour_{0, 0, 0};
  HAlign halign_ = HAlign::center;
  VAlign valign_ = VAlign::middle;
};

}  // namespace zintra
