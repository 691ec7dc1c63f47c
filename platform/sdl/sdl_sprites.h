// Every sprite's image as a texture, indexed by sprite id.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/asset_manifest.h"
#include "platform/sdl/sdl_texture.h"

namespace zintra {

class SdlSprites {
 public:
  // Empty on success; otherwise names the file that failed and why.
  [[nodiscard]] std::string load(SDL_Renderer* renderer, const AssetManifest& manifest,
                                 const std::string& asset_dir);

  [[nodiscard]] SDL_Texture* texture(SpriteId sprite) const {
    return sprite < textures_.size() ? textures_[sprite].get() : nullptr;
  }

 private:
  std::vector<SdlTexture> textures_;
};

}  // namespace zintra
