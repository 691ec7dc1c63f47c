// Every sprite's image as textures, indexed by sprite id: one texture per halved copy, so each
// draw can take the copy closest above the density it is shown at. The images decode in the
// background at the density the window needs, and again, denser, when it comes to need more.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backends/sdl/sdl_texture.h"
#include "backends/sdl/sprite_decoder.h"
#include "platform/result.h"
#include "platform/types.h"

namespace zintra {

// Which copy to draw from, sharpest first, when copy i holds density / 2^i image pixels per
// world pixel and the draw shows shown_density port pixels per world pixel: the smallest copy
// that is still at least as dense, or the sharpest when none is.
[[nodiscard]] std::size_t level_for(double density, std::size_t level_count, double shown_density);

// The density to decode at for a view of `view_scale` port pixels per world pixel: enough for
// the largest scale the game draws a sprite at, and a little more, in quarter octaves, so a
// window being dragged larger does not decode again at every size.
[[nodiscard]] double decode_density(double view_scale);

// The most port pixels per world pixel a view in a window of this size can have.
[[nodiscard]] double largest_view_scale(Size window);

class SdlSprites {
 public:
  // The files it decodes from; the manifest must outlive it.
  SdlSprites(const AssetManifest& manifest, std::string asset_dir)
      : manifest_(manifest), asset_dir_(std::move(asset_dir)) {}

  // Draws are to come with the view at `view_scale` port pixels per world pixel: decodes
  // denser where the textures are not dense enough for it yet.
  void want(double view_scale);
  // Makes textures of the images decoded since the last call; with wait, of all still to come.
  // Empty on success; otherwise says what failed.
  [[nodiscard]] Result<void> upload(SDL_Renderer* renderer, bool wait = false);
  // Every sprite has a texture.
  [[nodiscard]] bool ready() const { return ready_; }
  // Counts the uploads that changed a texture: a frame drawn before one may look different now.
  [[nodiscard]] std::uint64_t revision() const { return revision_; }
  // The density every sprite has reached, 0 until all have.
  [[nodiscard]] double density() const { return decoded_; }
  // Decodes the images again and makes new textures, for a renderer that lost its own.
  [[nodiscard]] Result<void> reload(SDL_Renderer* renderer);

  // The sprite's texture for a draw at shown_density port pixels per world pixel; null for an
  // unknown sprite or one not decoded yet.
  [[nodiscard]] SDL_Texture* texture(SpriteId sprite, double shown_density) const;
  // The part of the sprite its textures hold, in world pixels (all of it before they are in).
  [[nodiscard]] InkBox ink(SpriteId sprite) const;

 private:
  struct Levels {
    std::vector<SdlTexture> textures;
    double density = 0;
    InkBox ink;
  };
  void start_decoding(double density);

  const AssetManifest& manifest_;
  std::string asset_dir_;
  std::vector<Levels> sprites_;
  std::unique_ptr<SpriteDecoder> decoder_;
  double wanted_ = 0;   // the density the textures are to reach
  double decoded_ = 0;  // the density every sprite's textures have, once uploaded
  bool ready_ = false;
  std::uint64_t revision_ = 0;
};

}  // namespace zintra
