// Draws the game's frames with an SDL renderer. end_frame only closes the game's part of the
// frame: the loop draws the desktop's own overlay on top and then presents.
#pragma once

#include <SDL.h>

#include <vector>

#include "backends/sdl/sdl_sprites.h"
#include "backends/sdl/sdl_text.h"
#include "platform/asset_manifest.h"
#include "platform/canvas.h"
#include "platform/view_mapping.h"

namespace zintra {

class SdlCanvas final : public Canvas {
 public:
  SdlCanvas(SDL_Renderer* renderer, const AssetManifest& manifest, const SdlSprites& sprites,
            SdlText& text)
      : renderer_(renderer), manifest_(manifest), sprites_(sprites), text_(text) {}

  void begin_frame(const View& view, Rgb clear) override;
  void sprite(SpriteId sprite, double x, double y, double scale_x, double scale_y, double angle,
              double alpha) override;
  void text(FontId font, std::string_view text, double x, double y, Rgb colour, double alpha,
            HAlign halign, VAlign valign) override;
  void lines(std::span<const Point> points, Rgb colour, double alpha) override;
  void end_frame() override {}

 private:
  SDL_Renderer* renderer_;
  const AssetManifest& manifest_;
  const SdlSprites& sprites_;
  SdlText& text_;
  ViewMapping mapping_{View{}};
  std::vector<SDL_FPoint> strip_;
};

}  // namespace zintra
