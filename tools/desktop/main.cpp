// zintra: the desktop game. It takes no options.
#include <SDL_main.h>

#include "backends/sdl/desktop_game.h"

int main(int /*argc*/, char** /*argv*/) {
  return zintra::run_desktop_game();
}
