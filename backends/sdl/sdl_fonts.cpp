/*
 * Opens the manifest's fonts in order, so a FontId indexes faces_, and resizes each face on
 * demand. All users of a font share its face, so a pointer from at_size() keeps its size only
 * until the next call for that font.
 */
#include "backends/sdl/sdl_fonts.h"

namespace zintra {

SdlFonts::~SdlFonts() {
  for (const Face& face : faces_)
    TTF_CloseFont(face.font);
}

Result<void> SdlFonts::load(const AssetManifest& manifest, const std::string& asset_dir) {
  for (const FontInfo& info : manifest.fonts) {
    const std::string path = asset_dir + "/" + info.file;
    TTF_Font* font = TTF_OpenFont(path.c_str(), info.size);
    if (font == nullptr) return Error{path + ": " + TTF_GetError()};
    faces_.push_back(Face{font, info.size});
  }
  return {};
}

TTF_Font* SdlFonts::at_size(FontId font, int pixel_size) {
  if (font >= faces_.size()) return nullptr;
  Face& face = faces_[font];
  // Resizing is skipped when the size already fits. After a failed resize the old size stays
  // noted, so the next call tries again.
  if (face.pixel_size != pixel_size && TTF_SetFontSize(face.font, pixel_size) == 0) {
    face.pixel_size = pixel_size;
  }
  return face.font;
}

int SdlFonts::line_skip(FontId font, int pixel_size) {
  for (const LineSkip& known : line_skips_) {
    if (known.font == font && known.pixel_size == pixel_size) return known.skip;
  }
  TTF_Font* face = at_size(font, pixel_size);
  // An unknown font gets the pixel size itself as its line distance.
  const int skip = face != nullptr ? TTF_FontLineSkip(face) : pixel_size;
  // Only a window resized again and again makes new sizes; keep the list short.
  if (line_skips_.size() >= 64) line_skips_.clear();
  line_skips_.push_back(LineSkip{font, pixel_size, skip});
  return skip;
}

}  // namespace zintra
