// What a player reads when the game cannot start or has to stop: what is wrong in one
// sentence, what to do about it, then the details for a bug report. A message about one of
// the game's files names it within the game's folder; the details never carry a file's raw
// bytes. A Linux path is cut back to the game's folder; a Windows path is shown whole, with
// Windows' own separators, as Explorer shows it.
#pragma once

#include <string>
#include <string_view>

namespace zintra {

enum class StartupProblem {
  game_file,    // a file the game ships with cannot be read
  window,       // no window, renderer or pictures on the screen
  saved_games,  // no folder to keep saved games in
  stopped,      // the game ran, then could not go on
  recording,    // a recording to watch cannot be read or played exactly
};

enum class PathStyle { posix, windows };

#ifdef _WIN32
constexpr PathStyle native_path_style = PathStyle::windows;
#else
constexpr PathStyle native_path_style = PathStyle::posix;
#endif

// The message box's text. Whatever the problem, details naming a file inside asset_dir make
// it a message about that file.
[[nodiscard]] std::string startup_message(StartupProblem problem, std::string_view details,
                                          std::string_view asset_dir,
                                          PathStyle style = native_path_style);

// Details as they may be shown: printable text and whole UTF-8 characters only, the rest as
// '?', at most a few lines long.
[[nodiscard]] std::string printable_details(std::string_view details);

}  // namespace zintra
