/*
 * Draws multi-line text by splitting it at newlines, fetching each line's texture from the cache
 * and placing it with a layout computed for the whole block. Opacity is applied at draw time, so
 * fading text reuses the same cached textures.
 */
#include "backends/sdl/sdl_text.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "backends/sdl/text_block_layout.h"

namespace zintra {
namespace {

int count_lines(std::string_view text) {
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

Uint8 opacity(double alpha) {
  return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

}  // namespace

void SdlText::draw(std::string_view text, Point anchor, const TextStyle& style) {
  if (style.alpha <= 0 || text.empty()) return;
  const int line_skip = fonts_.line_skip(style.font, style.pixel_size);
  const TextBlockLayout layout(anchor, count_lines(text), line_skip, style.halign, style.valign);
  int index = 0;
  // The <= gives text ending in a newline a last, empty line, matching count_lines. Empty lines
  // have no texture, but index still advances past them, so they keep their height.
  for (std::size_t start = 0; start <= text.size(); ++index) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    const TextLine* rendered = cache_.line(style.font, style.pixel_size, style.colour, line);
    if (rendered == nullptr) continue;
    const Point at = layout.line_origin(index, rendered->width);
    // Whole pixels keep the glyphs as crisp as they were rasterised.
    const SDL_Rect target{static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)),
                          rendered->width, rendered->height};
    // Set before every copy, because the cached texture is shared by draws with different alpha.
    SDL_SetTextureAlphaMod(rendered->texture.get(), opacity(style.alpha));
    SDL_RenderCopy(renderer_, rendered->texture.get(), nullptr, &target);
  }
}

int SdlText::width(std::string_view line, FontId font, int pixel_size) {
  TTF_Font* face = fonts_.at_size(font, pixel_size);
  int width = 0;
  if (face == nullptr || line.empty()) return 0;
  // SDL_ttf needs a terminated string, which a string_view does not promise.
  const std::string text(line);
  if (TTF_SizeUTF8(face, text.c_str(), &width, nullptr) != 0) return 0;
  return width;
}

}  // namespace zintra
