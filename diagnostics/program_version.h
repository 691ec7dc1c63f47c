// What every executable's --version prints: its release, and the game logic version that its
// recordings carry (a recording replays only on the same logic).
#pragma once

#include <string>
#include <string_view>

namespace zintra {

// "PROGRAM RELEASE (game logic N)".
[[nodiscard]] std::string program_version(std::string_view program);

}  // namespace zintra
