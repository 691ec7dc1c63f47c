/*
 * Keeps sprite textures dense enough for the window while a background decoder does the slow part.
 * want raises the density aimed for and starts a decoder if none is running; upload turns the
 * finished images into textures and starts another round if the aim rose meanwhile. Textures of an
 * earlier round stay drawable until their sprite's new ones replace them, and texture picks among
 * a sprite's copies for each draw.
 */
#include "backends/sdl/sdl_sprites.h"

#include <algorithm>
#include <cmath>

#include "platform/portrait_area.h"

namespace zintra {
namespace {

// The largest scale the game draws a sprite at: a circuit's pop-up overshoot, 1.2 x 1.13.
constexpr double largest_sprite_scale = 1.4;
constexpr double world_width = 720;
constexpr double world_height = 1280;

}  // namespace

std::size_t level_for(double density, std::size_t level_count, double shown_density) {
  std::size_t level = 0;
  double next = density / 2;
  while (level + 1 < level_count && next >= shown_density) {
    ++level;
    next /= 2;
  }
  return level;
}

// A view scale of 1 gives 1.4, which rounds up to 2^0.5, about 1.414. The floor of 0.01 keeps the
// logarithm finite at scale 0.
double decode_density(double view_scale) {
  const double shown = std::max(view_scale * largest_sprite_scale, 0.01);
  return std::exp2(std::ceil(std::log2(shown) * 4) / 4);
}

double largest_view_scale(Size window) {
  const PortraitArea area = portrait_area(window);
  // The view never shows less of the world than this, so its scale is at most the larger.
  return std::max(area.width / world_width, area.height / world_height);
}

void SdlSprites::want(double view_scale) {
  const double density = decode_density(view_scale);
  if (density <= wanted_) return;
  wanted_ = density;
  if (!decoder_) start_decoding(density);
}

void SdlSprites::start_decoding(double density) {
  if (sprites_.size() != manifest_.sprites.size()) sprites_.resize(manifest_.sprites.size());
  decoder_ = std::make_unique<SpriteDecoder>(manifest_, asset_dir_, density);
}

Result<void> SdlSprites::upload(SDL_Renderer* renderer, bool wait) {
  if (!decoder_) return {};
  for (SpriteDecoder::Done& done : decoder_->take(wait)) {
    if (!done.decoded.error.empty()) return Error{done.decoded.error};
    Levels levels;
    levels.density = done.decoded.levels.density;
    levels.ink = done.decoded.levels.ink;
    for (SdlSurface& image : done.decoded.levels.levels) {
      SdlTexture texture(SDL_CreateTextureFromSurface(renderer, image.get()));
      if (!texture)
        return Error{std::string("cannot make a texture of a sprite: ") + SDL_GetError()};
      SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
      levels.textures.push_back(std::move(texture));
      // Once on the renderer, the decoded pixels are not needed again.
      image.reset();
    }
    sprites_[done.sprite] = std::move(levels);
    ++revision_;
  }
  if (!decoder_->finished()) return {};
  // This is the density asked for, even where a sprite's file holds less and its own
  // levels.density is lower; with the lower one here, wanted_ would stay above it and decoding
  // would start over without end.
  decoded_ = decoder_->density();
  decoder_.reset();
  ready_ = true;
  // The window grew while these decoded.
  if (wanted_ > decoded_) {
    start_decoding(wanted_);
    if (wait) return upload(renderer, wait);
  }
  return {};
}

SDL_Texture* SdlSprites::texture(SpriteId sprite, double shown_density) const {
  if (sprite >= sprites_.size() || sprites_[sprite].textures.empty()) return nullptr;
  const Levels& levels = sprites_[sprite];
  return levels.textures[level_for(levels.density, levels.textures.size(), shown_density)].get();
}

InkBox SdlSprites::ink(SpriteId sprite) const {
  if (sprite < sprites_.size() && !sprites_[sprite].textures.empty()) return sprites_[sprite].ink;
  if (sprite >= manifest_.sprites.size()) return {};
  return InkBox{0, 0, manifest_.sprites[sprite].width, manifest_.sprites[sprite].height};
}

Result<void> SdlSprites::reload(SDL_Renderer* renderer) {
  // Sprites this decoder has handed over will not come from it again, so once the textures are
  // dropped the whole round has to start anew.
  decoder_.reset();
  sprites_.clear();
  ready_ = false;
  ++revision_;
  start_decoding(std::max({wanted_, decoded_, 1.0}));
  return upload(renderer, true);
}

}  // namespace zintra
