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
  if (const auto answered = zintra::answer_help_or_version(argc, argv, "zintra", usage)) {
    return *answered;
  }
  if (argc == 3 && std::string(argv[1]) == "--record") {
    record = argv[2];
  } else if (argc != 1) {
    std::fputs(usage, stderr);
    return 2;
  }
  return zintra::run_desktop_game(record);
}
