// Starts the desktop game: SDL, the game's files, the window and every platform facility, then
// runs the frame loop. The program's exit status: 0 once the window is closed, 1 when
// something the game needs is missing or damaged. Every file is checked before the window is
// shown; a failure is named on stderr and, where there is a display, in a message box.
#pragma once

#include <string>

namespace zintra {

// With a file to record into, the launch is recorded there when the window closes.
[[nodiscard]] int run_desktop_game(const std::string& record = {});

}  // namespace zintra
