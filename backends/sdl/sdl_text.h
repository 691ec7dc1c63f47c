// Draws blocks of text in port pixels: lines split at '\n', each rendered once and cached.
#pragma once

#include <SDL.h>

#include <string_view>

#include "backends/sdl/sdl_fonts.h"
#include "backends/sdl/sdl_text_cache.h"
#include "platform/types.h"

namespace zintra {

struct TextStyle {
  FontId font = 0;
  int pixel_size = 1;
  Rgb colour;
  double alpha = 1;
  HAlign halign = HAlign::center;
  VAlign valign = VAlign::middle;
};

class SdlText {
 public:
  SdlText(SDL_Renderer* renderer, SdlFonts& fonts)
      : renderer_(renderer), fonts_(fonts), cache_(renderer, fonts) {}

  void draw(std::string_view text, Point anchor, const TextStyle& style);
  // Lines are rendered anew from here on, as when the renderer lost its textures.
  void forget_rendered() { cache_.clear(); }
  // The width in pixels of one line as it would be drawn.
  [[nodiscard]] int width(std::string_view line, FontId font, int pixel_size);

 private:
  SDL_Renderer* renderer_;
  SdlFonts& fonts_;
  SdlTextCache cache_;
};

}  // namespace zintra
