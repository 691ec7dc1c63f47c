// zintra: the desktop game. `zintra --record FILE` also records the launch into FILE, for
// zintra-headless --replay; `zintra --watch FILE` plays such a recording in the window.
#include <SDL_main.h>

#include <cstdio>
#include <string>

#include "backends/sdl/desktop_game.h"
#include "diagnostics/program_version.h"

namespace {

constexpr const char* usage =
    "usage: zintra [--record FILE | --watch FILE]\n"
    "       zintra --help | --version\n"
    "Zintra, a one-touch arcade game. --record FILE also records the launch into FILE, for\n"
    "zintra-headless --replay; --watch FILE plays such a recording in the window (Space pauses,\n"
    "the arrows seek, 1, 2 and 4 set the speed, Escape stops).\n";

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = zintra::answer_help_or_version(argc, argv, "zintra", usage)) {
    return *answered;
  }
  zintra::DesktopLaunch launch;
  if (argc == 3 && std::string(argv[1]) == "--record") {
    launch.record = argv[2];
  } else if (argc == 3 && std::string(argv[1]) == "--watch") {
    launch.watch = argv[2];
  } else if (argc != 1) {
    std::fputs(usage, stderr);
    return 2;
  }
  return zintra::run_desktop_game(launch);
}
