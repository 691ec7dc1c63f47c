// The game's five screens.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace zintra {

enum class ScreenId { loading_screen, splash_screen, start_menu, game, gameover };

inline constexpr std::array<std::string_view, 5> screen_names = {"loading_screen", "splash_screen",
                                                                 "start_menu", "game", "gameover"};

[[nodiscard]] constexpr std::string_view name_of(ScreenId screen) {
  return screen_names[static_cast<std::size_t>(screen)];
}

[[nodiscard]] constexpr std::optional<ScreenId> screen_named(std::string_view name) {
  for (std::size_t i = 0; i < screen_names.size(); ++i) {
    if (screen_names[i] == name) return static_cast<ScreenId>(i);
  }
  return std::nullopt;
}

}  // namespace zintra
