/*
 * Answers a lone --help or --version from the command line and reports through the exit status
 * whether the text got out.
 */
#include "diagnostics/program_version.h"

#include <cstdio>

#include "diagnostics/launch_recording.h"

namespace zintra {

std::string program_version(std::string_view program) {
  return std::string(program) + " " + ZINTRA_RELEASE + " (game logic " +
         std::to_string(game_logic_version) + ")";
}

std::optional<int> answer_help_or_version(int argc, const char* const* argv,
                                          std::string_view program, std::string_view usage) {
  if (argc != 2) return std::nullopt;
  const std::string_view option = argv[1];
  std::string text;
  if (option == "--help") {
    text = usage;
  } else if (option == "--version") {
    text = program_version(program) + "\n";
  } else {
    return std::nullopt;
  }
  // The flush brings a failed write, such as one to a full disk, into the status; otherwise it
  // could surface after the status was chosen.
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace zintra
