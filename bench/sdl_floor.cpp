// sdl_floor SECONDS: the least a 60 Hz SDL window costs. It opens the game's 576 x 1024 window
// with the game's renderer and frame pacing, clears and presents for SECONDS and exits, so the
// game's own cost can be read as the difference.
#include <SDL.h>
#include <SDL_main.h>

#include <cstdio>
#include <cstdlib>

#include "backends/sdl/frame_pacer.h"
#include "backends/sdl/sdl_window.h"

namespace {

int run(double seconds) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  int status = 0;
  {
    const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    zintra::SdlWindow window("sdl_floor", zintra::WindowRect{centred, centred, 576, 1024}, false);
    if (!window.ok()) {
      std::fprintf(stderr, "sdl_floor: %s\n", window.error().c_str());
      status = 1;
    } else {
      window.show(std::nullopt, zintra::Size{576, 1024});
      zintra::FramePacer pacer(window.vsync());
      const Uint64 end = SDL_GetPerformanceCounter() +
                         static_cast<Uint64>(seconds * SDL_GetPerformanceFrequency());
      while (SDL_GetPerformanceCounter() < end) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        SDL_SetRenderDrawColor(window.renderer(), 255, 255, 255, 255);
        SDL_RenderClear(window.renderer());
        SDL_RenderPresent(window.renderer());
        pacer.wait();
      }
    }
  }
  SDL_Quit();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  if (argc != 2 || seconds <= 0) {
    std::fprintf(stderr, "usage: sdl_floor SECONDS\n");
    return 2;
  }
  return run(seconds);
}
