// UTF-8 <-> UTF-16 for the file system: the game's paths are UTF-8, Windows' wide calls take
// UTF-16, so a player named Zoë or 山田 has a save folder that works.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zintra {

// Nothing for bytes that are not UTF-8.
[[nodiscard]] std::optional<std::wstring> to_wide(std::string_view utf8);
[[nodiscard]] std::string to_utf8(std::wstring_view wide);

}  // namespace zintra
