/*
 * Records one frame as a list of commands in call order, with the points of all line strips in one
 * shared array. begin must come first in each frame: it rewinds the count of used slots but keeps
 * the slots themselves, and next hands them out again. view_in_area then refits the recorded view
 * when the area has changed size.
 */
#include "backends/sdl/frame_record.h"

#include <algorithm>

namespace zintra {

void FrameRecord::begin(const View& view, Rgb clear) {
  begun_ = true;
  view_ = view;
  clear_ = clear;
  used_ = 0;
  points_.clear();
}

// The reference holds only until the next call, which may move the vector. A reused slot still has
// the values of its former use, so each caller must set every field its kind is drawn with.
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
  // Taken before the points are appended, and kept as an index because growing the array may move
  // it.
  command.first_point = points_.size();
  command.point_count = points.size();
  command.colour = colour;
  command.alpha = alpha;
  points_.insert(points_.end(), points.begin(), points.end());
}

View view_in_area(const View& recorded, Size area) {
  if (recorded.port_width == area.width && recorded.port_height == area.height) return recorded;
  // A port without size would divide by zero below.
  if (recorded.port_width <= 0 || recorded.port_height <= 0) return recorded;
  // The smaller ratio makes both sides fit: a 360 x 640 port at 0, 0 in a 1000 x 1280 area is
  // scaled by 2 to 720 x 1280, and the spare 280 pixels put port_x at 140.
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
