/*
 * Turns the game's world coordinates into port pixels and passes each drawing call on to the page.
 * begin_frame sets the mapping that every later call in the frame uses, so it must come first.
 * Calls with an unknown id or nothing visible to draw return before reaching the page.
 */
#include "backends/web/web_canvas.h"

#include "backends/web/page_bridge.h"

namespace zintra {

void WebCanvas::begin_frame(const View& view, Rgb clear) {
  mapping_ = PortMapping(view);
  page_begin_frame(clear.r, clear.g, clear.b, view.port_x, view.port_y,
                   view.port_x + view.port_width, view.port_y + view.port_height);
}

void WebCanvas::sprite(SpriteId sprite, double x, double y, double scale_x, double scale_y,
                       double angle, double alpha) {
  // Ids index the manifest's list, so an id equal to its size is already out of range.
  if (sprite >= assets_.sprites.size() || alpha <= 0) return;
  const Affine m = mapping_.sprite(Point{x, y}, scale_x, scale_y, angle);
  page_sprite(sprite, m.a, m.b, m.c, m.d, m.e, m.f, alpha);
}

void WebCanvas::text(FontId font, std::string_view text, double x, double y, Rgb colour,
                     double alpha, HAlign halign, VAlign valign) {
  if (font >= assets_.fonts.size() || alpha <= 0 || text.empty()) return;
  const Point at = mapping_.to_port(Point{x, y});
  // Safe to index only after the check above. A font of size 32 at a vertical scale of 1.5 is
  // drawn at 48.
  const double size = assets_.fonts[font].size * mapping_.scale_y();
  page_text(font, text.data(), static_cast<int>(text.size()), at.x, at.y, size, colour.r, colour.g,
            colour.b, alpha, static_cast<int>(halign), static_cast<int>(valign));
}

void WebCanvas::lines(std::span<const Point> points, Rgb colour, double alpha) {
  if (points.size() < 2 || alpha <= 0) return;
  port_points_.clear();
  for (const Point p : points) {
    const Point at = mapping_.to_port(p);
    port_points_.push_back(at.x);
    port_points_.push_back(at.y);
  }
  // The count is of points, not doubles: 3 points fill 6 entries, and page_lines doubles the count
  // itself.
  page_lines(port_points_.data(), static_cast<int>(points.size()),
             line_strip_width * mapping_.scale_y(), colour.r, colour.g, colour.b, alpha);
}

}  // namespace zintra
