/*
 * Puts the shown screen and the state of the run into words, built afresh from the game state on
 * each call. Both the game-over sentence and the run's description take their points from
 * spoken_points, so the number and its plural are worded alike.
 */
#include "screens/spoken_screen.h"

#include <array>
#include <string_view>

#include "content/game_context.h"
#include "content/game_state.h"
#include "screens/settings_panel.h"
#include "screens/verdict_word.h"

namespace zintra {
namespace {

// The circuits' colours by the game's colour numbers, from 1.
#define ZINTRA_PALETTE_NAME(name, r, g, b) #name,
constexpr std::array palette_names{ZINTRA_PALETTE(ZINTRA_PALETTE_NAME)};
#undef ZINTRA_PALETTE_NAME

// What the splash's logo reads.
constexpr std::string_view studio = "Quenby";

std::string game_over(const GameState& state) {
  // The banner the game-over screen draws: the best stays as the run began while it shows.
  const std::string_view banner = state.points > state.best_score
                                      ? std::string_view("NEW HIGHSCORE!")
                                      : verdict_word(state.points);
  // A banner with its own end mark takes a space, any other a comma: "Game over. NEW HIGHSCORE! 12
  // points". Reading the last character needs a banner that is not empty.
  const bool ends_a_sentence = banner.back() == '!' || banner.back() == '?';
  return "Game over. " + std::string(banner) + (ends_a_sentence ? " " : ", ") +
         spoken_points(state.points);
}

}  // namespace

std::string spoken_points(double points) {
  // The fraction is dropped before the plural is chosen, so 1.9 gives "1 point".
  const auto whole = static_cast<long long>(points);
  return std::to_string(whole) + (whole == 1 ? " point" : " points");
}

std::string spoken_run(const GameState& state) {
  std::string words = spoken_points(state.points);
  const auto colour = static_cast<int>(state.current_color);
  // Colour numbers start at 1 and the array at 0, so colour 1 reads entry 0. A number outside the
  // palette, such as 0, leaves just the points.
  if (colour >= 1 && colour <= static_cast<int>(palette_names.size())) {
    words += ", ";
    words += palette_names[static_cast<std::size_t>(colour - 1)];
    words += " circuit";
  }
  return words;
}

std::string spoken_screen(GameContext& context, ScreenId screen) {
  switch (screen) {
    case ScreenId::loading_screen:
      return "Loading";
    case ScreenId::splash_screen:
      return std::string(studio);
    case ScreenId::start_menu:
      return settings_panel_closed(context) ? "Start menu" : "Settings, open";
    case ScreenId::game:
      return "Playing";
    case ScreenId::gameover:
      return game_over(context.game_state);
  }
  // Reached only by a value that matches none of the cases.
  return {};
}

}  // namespace zintra
