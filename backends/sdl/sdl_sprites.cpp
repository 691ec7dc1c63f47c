#include "backends/sdl/sdl_sprites.h"

namespace zintra {

std::size_t level_for(double density, std::size_t level_count, double shown_density) {
  std::size_t level = 0;
  double next = density / 2;
  while (level + 1 < level_count && next >= shown_density) {
    ++level;
    next /= 2;
  }
  return level;
}

std::string SdlSprites::upload(SDL_Renderer* renderer, const SpriteImages& decoded) {
  if (!decoded.error.empty()) return decoded.error;
  sprites_.clear();
  for (const SpriteLevels& images : decoded.sprites) {
    Levels levels;
    levels.density = images.density;
    for (const SdlSurface& image : images.levels) {
      SdlTexture texture(SDL_CreateTextureFromSurface(renderer, image.get()));
      if (!texture) return std::string("cannot make a texture of a sprite: ") + SDL_GetError();
      SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
      levels.textures.push_back(std::move(texture));
    }
    sprites_.push_back(std::move(levels));
  }
  return {};
}

SDL_Texture* SdlSprites::texture(SpriteId sprite, double shown_density) const {
  if (sprite >= sprites_.size() || sprites_[sprite].textures.empty()) return nullptr;
  const Levels& levels = sprites_[sprite];
  return levels.textures[level_for(levels.density, levels.textures.size(), shown_density)].get();
}

std::string SdlSprites::reload(SDL_Renderer* renderer) {
  sprites_.clear();
  return upload(renderer, decode_sprite_images(manifest_, asset_dir_, densest_shown_));
}

}  // namespace zintra
