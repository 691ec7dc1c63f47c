// The game's screens, from one list: the enumeration, the names, the declarations of what
// builds each screen and the screen table (screens/screens.h, screens/screen_table.cpp) all come
// from it, so a new screen is its own file and one line here.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "foundation/context.h"

namespace zintra {

// One line a screen, in the order of ScreenId: its name, and whether it has a start routine of
// its own (start_NAME, run after its entities' creates) beside its place_NAME.
#define ZINTRA_SCREENS(X)     \
  X(loading_screen, no_start) \
  X(splash_screen, no_start)  \
  X(start_menu, own_start)    \
  X(game, own_start)          \
  X(gameover, no_start)

#define ZINTRA_SCREEN_ENUMERATOR(name, start) name,
#define ZINTRA_SCREEN_NAME(name, start) #name,

enum class ScreenId : ScreenIndex { ZINTRA_SCREENS(ZINTRA_SCREEN_ENUMERATOR) };

// One "+1" a screen: the count is a sum, so no parentheses.
#define ZINTRA_SCREEN_ONE(name, start) +1  // NOLINT(bugprone-macro-parentheses)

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
