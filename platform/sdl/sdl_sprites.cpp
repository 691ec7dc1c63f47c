/*
 * Turns the manifest's images into textures in manifest order, which is what lets a sprite id
 * index them. The first image that fails to load or has the wrong size ends the load with a
 * message; the textures made before it stay, and texture() gives null for the ids after them.
 */
#include "platform/sdl/sdl_sprites.h"

#include <SDL_image.h>

namespace zintra {
namespace {

std::string size_text(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

std::string SdlSprites::load(SDL_Renderer* renderer, const AssetManifest& manifest,
                             const std::string& asset_dir) {
  // Textures of an earlier load go first; otherwise the new ones would land behind them and no
  // longer match their ids.
  textures_.clear();
  for (const SpriteInfo& sprite : manifest.sprites) {
    const std::string path = asset_dir + "/" + sprite.file;
    SdlTexture texture(IMG_LoadTexture(renderer, path.c_str()));
    if (!texture) return path + ": " + IMG_GetError();
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture.get(), nullptr, nullptr, &width, &height);
    // Origins and collision shapes are in the manifest's pixels; another size would skew both.
    if (width != sprite.width || height != sprite.height) {
      return path + ": image is " + size_text(width, height) + ", the manifest says " +
             size_text(sprite.width, sprite.height);
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    textures_.push_back(std::move(texture));
  }
  return {};
}

}  // namespace zintra
