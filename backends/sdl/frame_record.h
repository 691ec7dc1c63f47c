// A frame's drawing as the game asked for it. The canvas paints it only when it differs from the
// one on screen, and keeps the last one painted so the window can be painted again while the
// game is paused (after another window uncovered it, or the renderer lost its contents) without
// running a game frame. Slots and their strings are reused from frame to
// frame, so keeping the record costs no allocation once the game has settled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace zintra {

struct DrawCommand {
  enum class Kind { sprite, text, lines };
  Kind kind = Kind::sprite;
  std::uint16_t asset = 0;  // sprite or font
  double x = 0;
  double y = 0;
  double scale_x = 1;
  double scale_y = 1;
  double angle = 0;
  double alpha = 1;
  Rgb colour;
  HAlign halign = HAlign::center;
  VAlign valign = VAlign::middle;
  std::string text;
  std::size_t first_point = 0;
  std::size_t point_count = 0;
};

// The same draw: what a command of its kind reads is equal.
[[nodiscard]] bool same_draw(const DrawCommand& a, const DrawCommand& b);

class FrameRecord {
 public:
  void begin(const View& view, Rgb clear);
  void sprite(SpriteId sprite, double x, double y, double scale_x, double scale_y, double angle,
              double alpha);
  void text(FontId font, std::string_view text, double x, double y, Rgb colour, double alpha,
            HAlign halign, VAlign valign);
  void lines(std::span<const Point> points, Rgb colour, double alpha);

  [[nodiscard]] bool empty() const { return !begun_; }
  [[nodiscard]] const View& view() const { return view_; }
  [[nodiscard]] Rgb clear() const { return clear_; }
  [[nodiscard]] std::span<const DrawCommand> commands() const {
    return std::span<const DrawCommand>(commands_.data(), used_);
  }
  [[nodiscard]] std::span<const Point> points_of(const DrawCommand& command) const {
    return std::span<const Point>(points_).subspan(command.first_point, command.point_count);
  }
  // Both records would paint the same pixels: the same view, clear and draws in the same order.
  [[nodiscard]] bool same_drawing(const FrameRecord& other) const;

 private:
  DrawCommand& next(DrawCommand::Kind kind);

  bool begun_ = false;
  View view_;
  Rgb clear_;
  std::vector<DrawCommand> commands_;
  std::size_t used_ = 0;
  std::vector<Point> points_;
};

// The recorded view drawn into an area of another size: the same part of the world, scaled
// evenly to fit and centred, so a window resized while the game is paused shows no distortion.
[[nodiscard]] View view_in_area(const View& recorded, Size area);

}  // namespace zintra
