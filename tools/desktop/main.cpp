// zintra: the desktop game. `zintra --record FILE` also records the launch into FILE, for
// zintra-headless --replay.
#include <SDL_main.h>

#include <cstdio>
#include <string>

#include "backends/sdl/desktop_game.h"
#include "diagnostics/program_version.h"

namespace {

constexpr const char* usage =
    "usage: zintra [--record FILE]\n"
    "       zintra --help | --version\n"
    "Zintra, a one-touch arcade game. --record FILE also records the launch into FILE, for\n"
    "zintra-headless --replay.\n";

}  // namespace

int main(int argc, char** argv) {
  std::string record;
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::fputs(usage, stdout);
    return 0;
  }
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::printf("%s\n", zintra::program_version("zintra").c_str());
    return 0;
  }
  if (argc == 3 && std::string(argv[1]) == "--record") {
    record = argv[2];
  } else if (argc != 1) {
    std::fputs(usage, stderr);
    return 2;
  }
  return zintra::run_desktop_game(record);
}
