// Every sprite's image as a texture, indexed by sprite id.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "backends/sdl/sdl_texture.h"
#include "backends/sdl/sprite_images.h"

namespace zintra {

class SdlSprites {
 public:
  // Empty on success; otherwise says what failed.
  [[nodiscard]] std::string upload(SDL_Renderer* renderer, const SpriteImages& decoded);

  [[nodiscard]] SDL_Texture* texture(SpriteId sprite) const {
    return sprite < textures_.size() ? textures_[sprite].get() : nullptr;
  }

 private:
  std::vector<SdlTexture> textures_;
};

}  // namespace zintra
