// zintra: the desktop game. `zintra --record FILE` also records the launch into FILE, for
// zintra-headless --replay.
#include <SDL_main.h>

#include <cstdio>
#include <string>

#include "backends/sdl/desktop_game.h"

int main(int argc, char** argv) {
  std::string record;
  if (argc == 3 && std::string(argv[1]) == "--record") {
    record = argv[2];
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: zintra [--record FILE]\n");
    return 2;
  }
  return zintra::run_desktop_game(record);
}
