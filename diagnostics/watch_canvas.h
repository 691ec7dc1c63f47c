// The canvas a watched run draws on: the viewer's own, reached only for the frames that are
// shown, with the recorded screen fitted into the viewer's (centred, its shape kept).
#pragma once

#include "platform/canvas.h"

namespace zintra {

class WatchCanvas final : public Canvas {
 public:
  explicit WatchCanvas(Canvas& inner) : inner_(inner) {}

  void show(bool shown) { shown_ = shown; }
  [[nodiscard]] bool shown() const { return shown_; }
  // The screen the run was played on, and the one it is watched on now.
  void fit(Size recorded, Size viewer);
  // Frames drawn on the viewer's canvas so far.
  [[nodiscard]] std::uint64_t drawn() const { return drawn_; }

  void begin_frame(const View& view, Rgb clear) override;
  void sprite(SpriteId sprite, double x, double y, double scale_x, double scale_y, double angle,
              double alpha) override;
  void text(FontId font, std::string_view text, double x, double y, Rgb colour, double alpha,
            HAlign halign, VAlign valign) override;
  void lines(std::span<const Point> points, Rgb colour, double alpha) override;
  void end_frame() override;

 private:
  Canvas& inner_;
  bool shown_ = true;
  bool drawing_ = false;  // begin_frame reached the inner canvas this frame
  double scale_ = 1;
  double offset_x_ = 0;
  double offset_y_ = 0;
  std::uint64_t drawn_ = 0;
};

}  // namespace zintra
