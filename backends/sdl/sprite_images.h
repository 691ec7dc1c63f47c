// The sprites' images decoded from their files, not yet handed to a renderer. Decoding needs
// no window, so it runs on its own thread while the window and renderer start.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/asset_manifest.h"

namespace zintra {

struct SdlSurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

using SdlSurface = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

struct SpriteImages {
  std::vector<SdlSurface> images;  // by sprite id
  std::string error;               // names the file that failed and why; images then partial
};

// Reads and checks every sprite's image against its size in the manifest.
[[nodiscard]] SpriteImages decode_sprite_images(const AssetManifest& manifest,
                                                const std::string& asset_dir);

}  // namespace zintra
