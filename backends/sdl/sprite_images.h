// The sprites' images decoded from their files, not yet handed to a renderer. Decoding needs
// no window, so it runs on its own thread while the window and renderer start.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/asset_manifest.h"

namespace zintra {

struct SdlSurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

using SdlSurface = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

// One sprite's image and its copies at half, a quarter... of its density, sharpest first, so a
// sprite is never shrunk by more than half from the copy it is drawn from: linear filtering
// reads four texels, and shrinking further would skip some and leave edges jagged.
struct SpriteLevels {
  std::vector<SdlSurface> levels;
  double density = 1;  // image pixels per world pixel in levels[0]
};

struct SpriteImages {
  std::vector<SpriteLevels> sprites;  // by sprite id
  std::string error;                  // names the file that failed and why; sprites then partial
};

// How many image pixels an image holds per world pixel of the sprite: a whole number, the same
// both ways; none otherwise.
[[nodiscard]] std::optional<int> pixel_density(int image_width, int image_height, int world_width,
                                               int world_height);

// The image at half its size each way (rounded up), each pixel the average of the ones it
// covers, weighted by their opacity so transparent pixels lend no colour.
[[nodiscard]] SdlSurface halve(SDL_Surface* image);

// Reads every sprite's image, checks it against its world size in the manifest and makes its
// halved copies, keeping none denser than needed: the smallest copy still at least
// densest_shown (port pixels per world pixel at the largest the display can show a sprite)
// and everything below it. Several threads share the work.
[[nodiscard]] SpriteImages decode_sprite_images(const AssetManifest& manifest,
                                                const std::string& asset_dir, double densest_shown);

}  // namespace zintra
