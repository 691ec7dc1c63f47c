// The game's five screens, from one list: the enumeration, the names and the screen table's
// size all come from it.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "foundation/context.h"

namespace zintra {

#define ZINTRA_SCREENS(X) X(loading_screen) X(splash_screen) X(start_menu) X(game) X(gameover)

#define ZINTRA_SCREEN_ENUMERATOR(name) name,
#define ZINTRA_SCREEN_NAME(name) #name,

enum class ScreenId : ScreenIndex { ZINTRA_SCREENS(ZINTRA_SCREEN_ENUMERATOR) };

// One "+1" a screen: the count is a sum, so no parentheses.
#define ZINTRA_SCREEN_ONE(name) +1  // NOLINT(bugprone-macro-parentheses)

inline constexpr std::size_t screen_count = 0 ZINTRA_SCREENS(ZINTRA_SCREEN_ONE);
inline constexpr std::array<std::string_view, screen_count> screen_names = {
    ZINTRA_SCREENS(ZINTRA_SCREEN_NAME)};

#undef ZINTRA_SCREEN_ENUMERATOR
#undef ZINTRA_SCREEN_NAME
#undef ZINTRA_SCREEN_ONE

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
