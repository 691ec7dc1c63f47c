// Records the last frame's draw calls instead of drawing them.
#pragma once

#include <string>
#include <vector>

#include "platform/asset_manifest.h"
#include "platform/canvas.h"

namespace zintra {

// One record serves every kind of call. Fields that a kind does not use keep these defaults, so a
// text call reads as scale 1 and angle 0.
struct DrawCall {
  enum class Kind { clear, sprite, text, lines };
  Kind kind = Kind::clear;
  std::uint16_t asset = 0;  // sprite or font id
  double x = 0, y = 0, scale_x = 1, scale_y = 1, angle = 0, alpha = 1;
  Rgb colour;
  HAlign halign = HAlign::center;
  VAlign valign = VAlign::middle;
  std::uint32_t first = 0;  // text: index into texts; lines: first point
  std::uint32_t count = 0;  // lines: number of points
};

class HeadlessCanvas final : public Canvas {
 public:
  void begin_frame(const View& view, Rgb clear) override;
  void sprite(SpriteId sprite, double x, double y, double scale_x, double scale_y, double angle,
              double alpha) override;
  void text(FontId font, std::string_view text, double x, double y, Rgb colour, double alpha,
            HAlign halign, VAlign valign) override;
  void lines(std::span<const Point> points, Rgb colour, double alpha) override;
  void end_frame() override {}

  // The reference stays bound to the live list: the next begin_frame empties it, so copy it to
  // compare two frames.
  [[nodiscard]] const std::vector<DrawCall>& draws() const { return draws_; }
  // Takes a text call of the current frame. The index is not checked, and a clear or sprite call
  // carries 0, which would name the frame's first text or, without one, read out of range.
  [[nodiscard]] const std::string& text_of(const DrawCall& call) const {
    return texts_[call.first];
  }
  // The span looks into points_ itself, so it holds only until the next lines or begin_frame call,
  // which can move or drop the points.
  [[nodiscard]] std::span<const Point> points_of(const DrawCall& call) const {
    return std::span<const Point>(points_).subspan(call.first, call.count);
  }
  [[nodiscard]] const View& view() const { return view_; }

 private:
  std::vector<DrawCall> draws_;
  std::vector<std::string> texts_;
  std::vector<Point> points_;
  View view_;
};

}  // namespace zintra
