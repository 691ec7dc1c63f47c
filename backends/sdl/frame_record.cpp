/*
 * Records a frame's draws as commands in call order and compares two such records to tell whether
 * the picture would change. A frame starts with begin(), then each draw takes a slot through
 * next() and fills the fields its kind needs. The points of all line strips share one list, into
 * which their commands hold an offset and a count.
 */
#include "backends/sdl/frame_record.h"

#include <algorithm>

namespace zintra {

void FrameRecord::begin(const View& view, Rgb clear) {
  begun_ = true;
  view_ = view;
  clear_ = clear;
  // Only the count goes back to zero: the slots stay, and their strings keep their capacity for
  // the next frame.
  used_ = 0;
  points_.clear();
}

// A reused slot still holds what an earlier frame left in it, perhaps for another kind, so the
// caller must set every field its kind reads. The reference lasts only until the next call, which
// may grow the vector.
DrawCommand& FrameRecord::next(DrawCommand::Kind kind) {
  if (used_ == commands_.size()) commands_.emplace_back();
  DrawCommand& command = commands_[used_++];
  command.kind = kind;
  return command;
}

void FrameRecord::sprite(SpriteId sprite, double x, double y, double scale_x, double scale_y,
                         double angle, double alpha) {
  DrawCommand& command = next(DrawCommand::Kind::sprite);
  command.asset = sprite;
  command.x = x;
  command.y = y;
  command.scale_x = scale_x;
  command.scale_y = scale_y;
  command.angle = angle;
  command.alpha = alpha;
}

void FrameRecord::text(FontId font, std::string_view text, double x, double y, Rgb colour,
                       double alpha, HAlign halign, VAlign valign) {
  DrawCommand& command = next(DrawCommand::Kind::text);
  command.asset = font;
  command.text.assign(text);
  command.x = x;
  command.y = y;
  command.colour = colour;
  command.alpha = alpha;
  command.halign = halign;
  command.valign = valign;
}

void FrameRecord::lines(std::span<const Point> points, Rgb colour, double alpha) {
  DrawCommand& command = next(DrawCommand::Kind::lines);
  // An index rather than a pointer, since the insert below may move the list.
  command.first_point = points_.size();
  command.point_count = points.size();
  command.colour = colour;
  command.alpha = alpha;
  points_.insert(points_.end(), points.begin(), points.end());
}

// Fields the kind does not use are left out because they may be stale from an earlier frame. For
// lines only the number of points is compared, so equality here does not mean equal points;
// same_drawing() checks those.
bool same_draw(const DrawCommand& a, const DrawCommand& b) {
  if (a.kind != b.kind || a.alpha != b.alpha) return false;
  switch (a.kind) {
    case DrawCommand::Kind::sprite:
      return a.asset == b.asset && a.x == b.x && a.y == b.y && a.scale_x == b.scale_x &&
             a.scale_y == b.scale_y && a.angle == b.angle;
    case DrawCommand::Kind::text:
      return a.asset == b.asset && a.x == b.x && a.y == b.y && a.colour == b.colour &&
             a.halign == b.halign && a.valign == b.valign && a.text == b.text;
    case DrawCommand::Kind::lines:
      return a.colour == b.colour && a.point_count == b.point_count;
  }
  return false;
}

namespace {

bool same_view(const View& a, const View& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height &&
         a.port_x == b.port_x && a.port_y == b.port_y && a.port_width == b.port_width &&
         a.port_height == b.port_height;
}

}  // namespace

bool FrameRecord::same_drawing(const FrameRecord& other) const {
  // The equal point totals also keep std::equal below from reading past the other list.
  if (begun_ != other.begun_ || !same_view(view_, other.view_) || !(clear_ == other.clear_) ||
      used_ != other.used_ || points_.size() != other.points_.size()) {
    return false;
  }
  for (std::size_t i = 0; i < used_; ++i) {
    if (!same_draw(commands_[i], other.commands_[i])) return false;
  }
  // Each strip's points lie in order in one list, so equal counts leave only the points.
  return std::equal(points_.begin(), points_.end(), other.points_.begin(),
                    [](const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; });
}

// The smaller ratio wins, so the whole port fits. A 400 by 800 port at 0, 0 put into 1000 by 1600
// gets min(2.5, 2) = 2, becomes 800 by 1600 and starts at x 100. An empty port is returned
// unchanged, which avoids dividing by zero.
View view_in_area(const View& recorded, Size area) {
  if (recorded.port_width == area.width && recorded.port_height == area.height) return recorded;
  if (recorded.port_width <= 0 || recorded.port_height <= 0) return recorded;
  const double scale =
      std::min(area.width / recorded.port_width, area.height / recorded.port_height);
  View view = recorded;
  view.port_width = recorded.port_width * scale;
  view.port_height = recorded.port_height * scale;
  view.port_x = recorded.port_x * scale + (area.width - view.port_width) / 2;
  view.port_y = recorded.port_y * scale + (area.height - view.port_height) / 2;
  return view;
}

}  // namespace zintra
