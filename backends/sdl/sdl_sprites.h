// Every sprite's image as textures, indexed by sprite id: one texture per halved copy, so each
// draw can take the copy closest above the density it is shown at.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "backends/sdl/sdl_texture.h"
#include "backends/sdl/sprite_images.h"

namespace zintra {

// Which copy to draw from, sharpest first, when copy i holds density / 2^i image pixels per
// world pixel and the draw shows shown_density port pixels per world pixel: the smallest copy
// that is still at least as dense, or the sharpest when none is.
[[nodiscard]] std::size_t level_for(double density, std::size_t level_count, double shown_density);

class SdlSprites {
 public:
  // The files it reloads from; densest_shown as decode_sprite_images takes it.
  SdlSprites(const AssetManifest& manifest, std::string asset_dir, double densest_shown)
      : manifest_(manifest), asset_dir_(std::move(asset_dir)), densest_shown_(densest_shown) {}

  // Empty on success; otherwise says what failed.
  [[nodiscard]] std::string upload(SDL_Renderer* renderer, const SpriteImages& decoded);
  // Decodes the images again and makes new textures, for a renderer that lost its own.
  [[nodiscard]] std::string reload(SDL_Renderer* renderer);

  // The sprite's texture for a draw at shown_density port pixels per world pixel; null for an
  // unknown sprite.
  [[nodiscard]] SDL_Texture* texture(SpriteId sprite, double shown_density) const;

 private:
  struct Levels {
    std::vector<SdlTexture> textures;
    double density = 1;
  };
  std::vector<Levels> sprites_;
  const AssetManifest& manifest_;
  std::string asset_dir_;
  double densest_shown_;
};

}  // namespace zintra
