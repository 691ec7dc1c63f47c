// An owned SDL texture.
#pragma once

#include <SDL.h>

#include <memory>

namespace zintra {

struct SdlTextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

using SdlTexture = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;

}  // namespace zintra
