// Drawing on the page's canvas: the game's world pixels mapped to device pixels here, the
// pixels themselves painted by the page script.
#pragma once

#include <vector>

#include "backends/web/port_mapping.h"
#include "platform/asset_manifest.h"
#include "platform/canvas.h"

namespace zintra {

class WebCanvas final : public Canvas {
 public:
  explicit WebCanvas(const AssetManifest& assets) : assets_(assets) {}

  void begin_frame(const View& view, Rgb clear) override;
  void sprite(SpriteId sprite, double x, double y, double scale_x, double scale_y, double angle,
              double alpha) override;
  void text(FontId font, std::string_view text, double x, double y, Rgb colour, double alpha,
            HAlign halign, VAlign valign) override;
  void lines(std::span<const Point> points, Rgb colour, double alpha) override;
  void end_frame() override {}

 private:
  const AssetManifest& assets_;
  PortMapping mapping_{View{}};
  std::vector<double> port_points_;  // reused between strips
};

}  // namespace zintra
