// What builds each screen: its entities, and its own start routine where it has one.
#pragma once

#include "foundation/runtime.h"

namespace zintra {

void place_loading_screen(Context& context);
void place_splash_screen(Context& context);
void place_start_menu(Context& context);
void start_start_menu(Context& context);
void place_game(Context& context);
void start_game(Context& context);
void place_gameover(Context& context);

[[nodiscard]] const ScreenDefinition& screen_definition(ScreenId screen);

}  // namespace zintra
