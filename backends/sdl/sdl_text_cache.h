// Rendered lines of text as textures, kept by font, pixel size, colour and text, so unchanged
// text costs no rasterising from one frame to the next.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

#include "backends/sdl/lru_cache.h"
#include "backends/sdl/sdl_fonts.h"
#include "backends/sdl/sdl_texture.h"
#include "platform/types.h"

namespace zintra {

struct TextLine {
  SdlTexture texture;
  int width = 0;
  int height = 0;
};

class SdlTextCache {
 public:
  static constexpr std::size_t capacity = 64;

  SdlTextCache(SDL_Renderer* renderer, SdlFonts& fonts) : renderer_(renderer), fonts_(fonts) {}

  // The line rendered in the font at the pixel size; null when it cannot be rendered.
  [[nodiscard]] const TextLine* line(FontId font, int pixel_size, Rgb colour,
                                     std::string_view text);

  [[nodiscard]] std::size_t size() const { return lines_.size(); }
  // Drops every rendered line, as when the renderer lost its textures.
  void clear() { lines_.clear(); }

 private:
  struct Probe {
    FontId font;
    int pixel_size;
    Rgb colour;
    std::string_view text;
  };
  struct Key {
    FontId font = 0;
    int pixel_size = 0;
    Rgb colour;
    std::string text;
    bool operator==(const Probe& probe) const {
      return font == probe.font && pixel_size == probe.pixel_size && colour == probe.colour &&
             text == probe.text;
    }
  };

  [[nodiscard]] TextLine render(const Probe& probe);

  SDL_Renderer* renderer_;
  SdlFonts& fonts_;
  LruCache<Key, TextLine> lines_{capacity};
};

}  // namespace zintra
