// Starts the desktop game: SDL, the game's files, the window and every platform facility, then
// runs the frame loop. The program's exit status: 0 once the window is closed, 1 when
// something the game needs is missing or damaged. Every file is checked before the window is
// shown; a failure is named on stderr and, where there is a display, in a message box.
#pragma once

#include <string>

namespace zintra {

struct DesktopLaunch {
  std::string record;  // a file to record the launch into, as it plays
  std::string watch;   // a recording to play in the window instead of the game
};

[[nodiscard]] int run_desktop_game(const DesktopLaunch& launch = {});

}  // namespace zintra
