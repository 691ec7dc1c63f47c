// What every executable's --version prints: its release, and the game logic version that its
// recordings carry (a recording replays only on the same logic); and --help's answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zintra {

// "PROGRAM RELEASE (game logic N)".
[[nodiscard]] std::string program_version(std::string_view program);

// With --help or --version as the one argument, prints usage or the version on standard output
// and gives the status to exit with; nothing for any other command line.
[[nodiscard]] std::optional<int> answer_help_or_version(int argc, const char* const* argv,
                                                        std::string_view program,
                                                        std::string_view usage);

}  // namespace zintra
