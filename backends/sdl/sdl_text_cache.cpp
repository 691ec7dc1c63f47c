/*
 * Looks up a rendered line by its font, size, colour and text, and rasterises it on a miss. An
 * entry without a texture stands for a line that could not be rendered, and callers get null for
 * it.
 */
#include "backends/sdl/sdl_text_cache.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace zintra {
namespace {

Uint8 channel(int value) {
  return static_cast<Uint8>(std::clamp(value, 0, 255));
}

}  // namespace

const TextLine* SdlTextCache::line(FontId font, int pixel_size, Rgb colour, std::string_view text) {
  // The probe only views the text, so a hit copies no string; the owning Key is built on a miss.
  const Probe probe{font, pixel_size, colour, text};
  if (const TextLine* found = lines_.find(probe)) return found->texture ? found : nullptr;
  // A line that fails to render is remembered too, so it is not retried every frame.
  const TextLine& added =
      lines_.insert(Key{font, pixel_size, colour, std::string(text)}, render(probe));
  return added.texture ? &added : nullptr;
}

TextLine SdlTextCache::render(const Probe& probe) {
  TextLine line;
  TTF_Font* face = fonts_.at_size(probe.font, probe.pixel_size);
  if (face == nullptr || probe.text.empty()) return line;
  const std::string text(probe.text);
  const SDL_Color colour{channel(probe.colour.r), channel(probe.colour.g), channel(probe.colour.b),
                         255};
  SDL_Surface* surface = TTF_RenderUTF8_Blended(face, text.c_str(), colour);
  if (surface == nullptr) return line;
  line.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
  line.width = surface->w;
  line.height = surface->h;
  // The texture has its own copy of the pixels, so the surface can go once its size has been read.
  SDL_FreeSurface(surface);
  if (line.texture) SDL_SetTextureBlendMode(line.texture.get(), SDL_BLENDMODE_BLEND);
  return line;
}

}  // namespace zintra
