#include <array>

#include "screens/screens.h"

namespace zintra {
namespace {

// Every screen lays out a world of 720 x 1280, shown at first in a 576 x 1024 port.
template <void (*place)(GameContext&)>
constexpr ScreenDefinition screen() {
  ScreenDefinition definition{720, 1280, View{0, 0, 720, 1280, 0, 0, 576, 1024}};
  definition.place = [](Context& context) { place(game_context(context)); };
  return definition;
}

// A screen with a start routine of its own, run after its entities' creates.
template <void (*place)(GameContext&), void (*start)(GameContext&)>
constexpr ScreenDefinition screen() {
  ScreenDefinition definition = screen<place>();
  definition.start = [](Context& context) { start(game_context(context)); };
  return definition;
}

// In the order of ScreenId; one row a screen.
constexpr std::array definitions = {screen<place_loading_screen>(), screen<place_splash_screen>(),
                                    screen<place_start_menu, start_start_menu>(),
                                    screen<place_game, start_game>(), screen<place_gameover>()};
static_assert(definitions.size() == screen_count, "a screen without a row in the table");

}  // namespace

const ScreenDefinition& screen_definition(ScreenId id) {
  return definitions[static_cast<std::size_t>(id)];
}

}  // namespace zintra
