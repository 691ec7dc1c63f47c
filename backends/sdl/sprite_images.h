// A sprite's image decoded from its file and made into the copies the window draws from, not yet
// handed to a renderer. Decoding needs no window, so it runs on threads of its own.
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
// The part of a sprite its images hold, in whole world pixels of the sprite: all of it but the
// margins no pixel inks, which would hold memory and cost uploads for nothing.
struct InkBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct SpriteLevels {
  std::vector<SdlSurface> levels;
  double density = 1;  // image pixels per world pixel in levels[0]
  InkBox ink;          // what the levels hold of the sprite
};

// The whole world pixels of an RGBA image, at `density` image pixels per world pixel, that hold a
// pixel with any opacity, and one more around them within the image; the whole image when no
// pixel has any.
[[nodiscard]] InkBox inked_box(SDL_Surface* image, int density);
// A copy of that part of an RGBA image.
[[nodiscard]] SdlSurface crop(SDL_Surface* image, const SDL_Rect& part);

struct DecodedSprite {
  SpriteLevels levels;
  std::string error;  // names the file and why it failed; levels are then empty
};

// How many image pixels an image holds per world pixel of the sprite: a whole number, the same
// both ways; none otherwise.
[[nodiscard]] std::optional<int> pixel_density(int image_width, int image_height, int world_width,
                                               int world_height);

// The image at half its size each way (rounded up), each pixel the average of the ones it
// covers, weighted by their opacity so transparent pixels lend no colour.
[[nodiscard]] SdlSurface halve(SDL_Surface* image);

// The image shrunk to width x height (no larger than it), each pixel the average of the part
// of the image it covers, weighted by coverage and opacity as halve weighs them.
[[nodiscard]] SdlSurface shrink(SDL_Surface* image, int width, int height);

// Reads the sprite's image, checks it against its world size in the manifest and makes its
// copies: the densest at `density` image pixels per world pixel (the image's own where that is
// less), then halved ones. Denser pixels than a window shows are never kept.
[[nodiscard]] DecodedSprite decode_sprite(const SpriteInfo& sprite, const std::string& asset_dir,
                                          double density);

}  // namespace zintra
