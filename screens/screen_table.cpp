#include <array>

#include "screens/screens.h"

namespace zintra {
namespace {

// Every screen lays out a world of 720 x 1280, shown at first in a 576 x 1024 port.
constexpr ScreenDefinition screen(void (*place)(Context&), void (*start)(Context&)) {
  return ScreenDefinition{720, 1280, View{0, 0, 720, 1280, 0, 0, 576, 1024}, place, start};
}

const std::array<ScreenDefinition, 5> definitions = {
    screen(place_loading_screen, nullptr), screen(place_splash_screen, nullptr),
    screen(place_start_menu, start_start_menu), screen(place_game, start_game),
    screen(place_gameover, nullptr)};

}  // namespace

const ScreenDefinition& screen_definition(ScreenId id) {
  return definitions[static_cast<std::size_t>(id)];
}

}  // namespace zintra
