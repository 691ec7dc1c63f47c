// zintra: the desktop game. `zintra --record FILE` also records the launch into FILE, for
// zintra-headless --replay; `zintra --watch FILE` plays such a recording in the window.
#include <SDL_main.h>

#include <cstdio>
#include <string>

#include "backends/sdl/desktop_game.h"

int main(int argc, char** argv) {
  zintra::DesktopLaunch launch;
  if (argc == 3 && std::string(argv[1]) == "--record") {
    launch.record = argv[2];
  } else if (argc == 3 && std::string(argv[1]) == "--watch") {
    launch.watch = argv[2];
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: zintra [--record FILE | --watch FILE]\n");
    return 2;
  }
  return zintra::run_desktop_game(launch);
}
