/*
 * Each drawing call becomes one DrawCall, appended in call order with its coordinates as given.
 * Strings and line points vary in length, so they go into side vectors and the call keeps only
 * their position there. begin_frame empties all three vectors together, because a position from an
 * earlier frame would name the wrong entry or none.
 */
#include "backends/headless/headless_canvas.h"

namespace zintra {

void HeadlessCanvas::begin_frame(const View& view, Rgb clear) {
  draws_.clear();
  texts_.clear();
  points_.clear();
  view_ = view;
  // The clear is recorded as a call too, so a frame's list starts with it.
  DrawCall call;
  call.kind = DrawCall::Kind::clear;
  call.colour = clear;
  draws_.push_back(call);
}

void HeadlessCanvas::sprite(SpriteId sprite, double x, double y, double scale_x, double scale_y,
                            double angle, double alpha) {
  DrawCall call;
  call.kind = DrawCall::Kind::sprite;
  call.asset = sprite;
  call.x = x;
  call.y = y;
  call.scale_x = scale_x;
  call.scale_y = scale_y;
  call.angle = angle;
  call.alpha = alpha;
  draws_.push_back(call);
}

void HeadlessCanvas::text(FontId font, std::string_view text, double x, double y, Rgb colour,
                          double alpha, HAlign halign, VAlign valign) {
  DrawCall call;
  call.kind = DrawCall::Kind::text;
  call.asset = font;
  call.x = x;
  call.y = y;
  call.alpha = alpha;
  call.colour = colour;
  call.halign = halign;
  call.valign = valign;
  // Taken before the append, so it is the new string's own index: with two texts stored, first is
  // 2.
  call.first = static_cast<std::uint32_t>(texts_.size());
  texts_.emplace_back(text);
  draws_.push_back(call);
}

void HeadlessCanvas::lines(std::span<const Point> points, Rgb colour, double alpha) {
  DrawCall call;
  call.kind = DrawCall::Kind::lines;
  call.colour = colour;
  call.alpha = alpha;
  // With 5 points stored and 3 passed, first is 5 and count 3, so points_of gives entries 5 to 7.
  call.first = static_cast<std::uint32_t>(points_.size());
  call.count = static_cast<std::uint32_t>(points.size());
  points_.insert(points_.end(), points.begin(), points.end());
  draws_.push_back(call);
}

}  // namespace zintra
