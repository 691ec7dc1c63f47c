#include "backends/sdl/startup_message.h"

#include <algorithm>
#include <cstddef>

namespace zintra {
namespace {

// Enough for a path and the library's reason; anything longer is a file's content.
constexpr std::size_t details_limit = 400;

struct Advice {
  const char* what;
  const char* to_do;
};

Advice advice_for(StartupProblem problem) {
  switch (problem) {
    case StartupProblem::game_file:
      return {"A file of the game is missing or damaged.", "Reinstalling Zintra should fix this."};
    case StartupProblem::window:
      return {"Zintra could not open its window.",
              "Check that your graphics drivers are installed, then start Zintra again."};
    case StartupProblem::saved_games:
      return {"Zintra has no folder to keep your best score in.",
              "Check that your home folder can be written to, then start Zintra again."};
    case StartupProblem::recording:
      return {"Zintra cannot show this run.",
              "Watch it with the version of Zintra it was played on, or get the file again."};
    case StartupProblem::stopped:
      break;
  }
  return {"Zintra had to stop: it could not draw its pictures again.",
          "Starting Zintra again should fix this."};
}

// The length of a whole UTF-8 character starting at text[at], or 0 when none starts there.
std::size_t utf8_length(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  // 0xC0 and 0xC1 could only start overlong forms and bytes above 0xF4 lie past Unicode's end, so
  // they keep length 0, as do stray continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// The folder's own name, the part of its path a player recognises.
std::string_view last_part(std::string_view folder) {
  // Trailing slashes would leave an empty name: "/opt/game/" gives "game".
  while (folder.size() > 1 && folder.back() == '/')
    folder.remove_suffix(1);
  const std::size_t slash = folder.rfind('/');
  return slash == std::string_view::npos ? folder : folder.substr(slash + 1);
}

// The file's path within the game's folder, as the system writes paths.
std::string native_file(std::string_view file, PathStyle style) {
  std::string native(file);
  if (style == PathStyle::windows) std::replace(native.begin(), native.end(), '/', '\\');
  return native;
}

// The details, with the path of the file inside the game's folder told as the player would
// find it: within the folder on Linux, whole on Windows.
std::string shown_file_details(std::string_view asset_dir, std::string_view inside,
                               std::string_view file, PathStyle style) {
  const std::string_view rest = inside.substr(file.size());
  if (style == PathStyle::posix) {
    return ".../" + std::string(last_part(asset_dir)) + "/" + std::string(inside);
  }
  std::string folder = native_file(asset_dir, style);
  while (!folder.empty() && folder.back() == '\\')
    folder.pop_back();
  return folder + "\\" + native_file(file, style) + std::string(rest);
}

}  // namespace

std::string printable_details(std::string_view details) {
  std::string shown;
  std::size_t at = 0;
  // The limit is tested between characters, so the last one may run a few bytes past it but is
  // never split.
  while (at < details.size() && shown.size() < details_limit) {
    const auto byte = static_cast<unsigned char>(details[at]);
    if (byte == '\n' || (byte >= 0x20 && byte < 0x7F)) {
      shown += details[at++];
    } else if (const std::size_t length = utf8_length(details, at); length > 0) {
      shown += details.substr(at, length);
      at += length;
    } else {
      // Steps a single byte, so a valid character right after a bad byte is still found.
      shown += '?';
      ++at;
    }
  }
  if (at < details.size()) shown += "...";
  return shown;
}

std::string startup_message(StartupProblem problem, std::string_view details,
                            std::string_view asset_dir, PathStyle style) {
  std::string shown = printable_details(details);
  Advice advice = advice_for(problem);
  std::string what = advice.what;
  const std::string prefix = std::string(asset_dir) + "/";
  if (!asset_dir.empty() && shown.starts_with(prefix)) {
    const std::string_view inside = std::string_view(shown).substr(prefix.size());
    const std::string file(inside.substr(0, inside.find(": ")));
    advice = advice_for(StartupProblem::game_file);
    what = "A file of the game is missing or damaged: " + native_file(file, style);
    shown = shown_file_details(asset_dir, inside, file, style);
  }
  return what + "\n\n" + advice.to_do + "\n\nDetails, for a bug report:\n" + shown;
}

}  // namespace zintra
