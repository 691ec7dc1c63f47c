// The game's fonts, each one open face that is resized to the pixel size asked for, so text
// is rasterised at the size it is shown and stays sharp at any window size.
#pragma once

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "platform/asset_manifest.h"
#include "platform/result.h"

namespace zintra {

class SdlFonts {
 public:
  SdlFonts() = default;
  ~SdlFonts();
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  // Empty on success; otherwise names the file that failed and why.
  [[nodiscard]] Result<void> load(const AssetManifest& manifest, const std::string& asset_dir);

  // The font set to the pixel size; null for an unknown font.
  [[nodiscard]] TTF_Font* at_size(FontId font, int pixel_size);
  // The distance between baselines at the pixel size, remembered so that drawing cached text
  // never resizes a face.
  [[nodiscard]] int line_skip(FontId font, int pixel_size);

 private:
  struct Face {
    TTF_Font* font = nullptr;
    int pixel_size = 0;
  };
  struct LineSkip {
    FontId font = 0;
    int pixel_size = 0;
    int skip = 0;
  };
  std::vector<Face> faces_;
  std::vector<LineSkip> line_skips_;
};

}  // namespace zintra
