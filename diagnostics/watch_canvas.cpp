/*
 * Forwards a frame's drawing to the viewer's canvas if the frame was shown when it began, and
 * drops it otherwise. fit has to come before begin_frame, which applies its scale and offsets to
 * the port.
 */
#include "diagnostics/watch_canvas.h"

#include <algorithm>

namespace zintra {

void WatchCanvas::fit(Size recorded, Size viewer) {
  if (recorded.width <= 0 || recorded.height <= 0 || viewer.width <= 0 || viewer.height <= 0) {
    scale_ = 1;
    offset_x_ = offset_y_ = 0;
    return;
  }
  // The smaller ratio keeps the whole screen in view: 800x600 on 1920x1080 gives min(2.4, 1.8) =
  // 1.8, so the picture is 1440x1080 with 240 free on each side and 0 above and below.
  scale_ = std::min(static_cast<double>(viewer.width) / recorded.width,
                    static_cast<double>(viewer.height) / recorded.height);
  offset_x_ = (viewer.width - recorded.width * scale_) / 2;
  offset_y_ = (viewer.height - recorded.height * scale_) / 2;
}

void WatchCanvas::begin_frame(const View& view, Rgb clear) {
  // The shown flag is read once a frame, so a frame is drawn whole or not at all.
  drawing_ = shown_;
  if (!drawing_) return;
  // Only the port changes; the world area stays as it was, so the drawing calls pass their
  // coordinates on unaltered.
  View fitted = view;
  fitted.port_x = offset_x_ + view.port_x * scale_;
  fitted.port_y = offset_y_ + view.port_y * scale_;
  fitted.port_width = view.port_width * scale_;
  fitted.port_height = view.port_height * scale_;
  inner_.begin_frame(fitted, clear);
}

void WatchCanvas::sprite(SpriteId sprite, double x, double y, double scale_x, double scale_y,
                         double angle, double alpha) {
  if (drawing_) inner_.sprite(sprite, x, y, scale_x, scale_y, angle, alpha);
}

void WatchCanvas::text(FontId font, std::string_view text, double x, double y, Rgb colour,
                       double alpha, HAlign halign, VAlign valign) {
  if (drawing_) inner_.text(font, text, x, y, colour, alpha, halign, valign);
}

void WatchCanvas::lines(std::span<const Point> points, Rgb colour, double alpha) {
  if (drawing_) inner_.lines(points, colour, alpha);
}

void WatchCanvas::end_frame() {
  if (!drawing_) return;
  inner_.end_frame();
  drawing_ = false;
  ++drawn_;
}

}  // namespace zintra
