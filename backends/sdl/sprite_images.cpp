#include "backends/sdl/sprite_images.h"

#include <SDL_image.h>

namespace zintra {
namespace {

std::string size_text(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

SpriteImages decode_sprite_images(const AssetManifest& manifest, const std::string& asset_dir) {
  SpriteImages decoded;
  for (const SpriteInfo& sprite : manifest.sprites) {
    const std::string path = asset_dir + "/" + sprite.file;
    SdlSurface image(IMG_Load(path.c_str()));
    if (!image) {
      decoded.error = path + ": " + IMG_GetError();
      return decoded;
    }
    // Origins and collision shapes are in the manifest's pixels; another size would skew both.
    if (image->w != sprite.width || image->h != sprite.height) {
      decoded.error = path + ": image is " + size_text(image->w, image->h) +
                      ", the manifest says " + size_text(sprite.width, sprite.height);
      return decoded;
    }
    decoded.images.push_back(std::move(image));
  }
  return decoded;
}

}  // namespace zintra
