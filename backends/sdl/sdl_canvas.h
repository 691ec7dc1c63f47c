// Draws the game's frames with an SDL renderer, into the window's portrait area with the quiet
// backdrop beside it. The game's draws are only recorded; the loop asks whether the frame
// differs from the one on screen and only then has it painted, draws the desktop's own overlay
// on top and presents. A still screen so costs no drawing at all. The last frame painted is
// kept, so it can be painted again while the game is paused.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backends/sdl/frame_record.h"
#include "backends/sdl/line_strip_mesh.h"
#include "backends/sdl/sdl_sprites.h"
#include "backends/sdl/sdl_text.h"
#include "platform/asset_manifest.h"
#include "platform/canvas.h"
#include "platform/view_mapping.h"

namespace zintra {

class SdlCanvas final : public Canvas {
 public:
  SdlCanvas(SDL_Renderer* renderer, const AssetManifest& manifest, SdlSprites& sprites,
            SdlText& text)
      : renderer_(renderer), manifest_(manifest), sprites_(sprites), text_(text) {}

  void begin_frame(const View& view, Rgb clear) override;
  void sprite(SpriteId sprite, double x, double y, double scale_x, double scale_y, double angle,
              double alpha) override;
  void text(FontId font, std::string_view text, double x, double y, Rgb colour, double alpha,
            HAlign halign, VAlign valign) override;
  void lines(std::span<const Point> points, Rgb colour, double alpha) override;
  void end_frame() override {}

  // This frame's drawing differs from the one last painted, or would come out differently
  // (new sprite textures, another output size).
  [[nodiscard]] bool changed() const;
  // Paints this frame's drawing; it is the one on screen from now on.
  void paint();
  // Draws the last frame painted again, fitted to the window as it is now; false before any.
  bool repaint();
  // After the renderer lost its textures: makes every sprite and text texture anew. Empty on
  // success; otherwise says what failed.
  [[nodiscard]] Result<void> recreate_textures();

 private:
  void start(const View& view, Rgb clear);
  void draw(const FrameRecord& record);
  void draw_sprite(SpriteId sprite, double x, double y, double scale_x, double scale_y,
                   double angle, double alpha);
  void draw_text(FontId font, std::string_view text, double x, double y, Rgb colour, double alpha,
                 HAlign halign, VAlign valign);
  void draw_lines(std::span<const Point> points, Rgb colour, double alpha);

  SDL_Renderer* renderer_;
  const AssetManifest& manifest_;
  SdlSprites& sprites_;
  SdlText& text_;
  ViewMapping mapping_{View{}};
  FrameRecord record_;  // this frame's
  FrameRecord shown_;   // the last painted
  std::uint64_t shown_revision_ = 0;
  Size shown_output_;
  std::vector<SDL_FPoint> strip_;
  LineStripMesh mesh_;
};

}  // namespace zintra
