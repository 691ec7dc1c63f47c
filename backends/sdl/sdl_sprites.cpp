#include "backends/sdl/sdl_sprites.h"

namespace zintra {

std::string SdlSprites::upload(SDL_Renderer* renderer, const SpriteImages& decoded) {
  if (!decoded.error.empty()) return decoded.error;
  textures_.clear();
  for (const SdlSurface& image : decoded.images) {
    SdlTexture texture(SDL_CreateTextureFromSurface(renderer, image.get()));
    if (!texture) return std::string("cannot make a texture of a sprite: ") + SDL_GetError();
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    textures_.push_back(std::move(texture));
  }
  return {};
}

}  // namespace zintra
