#include "backends/sdl/sdl_libraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

namespace zintra {

SdlLibraries::SdlLibraries() {
  // X11 reads the window class once, when video starts; the desktop entry names it zintra.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", "zintra", 0);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // A cut-off sound file is damaged, not something to play as far as it goes.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("cannot start video: ") + SDL_GetError();
    return;
  }
  video_ = true;
  // Without a display SDL falls back to drawing nowhere, and the game would run unseen.
  if (const std::string driver = SDL_GetCurrentVideoDriver();
      (driver == "offscreen" || driver == "dummy") &&
      SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr) {
    error_ = "no display to open the window on";
    return;
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    error_ = std::string("cannot start PNG loading: ") + IMG_GetError();
    return;
  }
  image_ = true;
  if (TTF_Init() != 0) {
    error_ = std::string("cannot start font rendering: ") + TTF_GetError();
    return;
  }
  fonts_ = true;
}

SdlLibraries::~SdlLibraries() {
  if (fonts_) TTF_Quit();
  if (image_) IMG_Quit();
  if (video_) SDL_Quit();
}

}  // namespace zintra
