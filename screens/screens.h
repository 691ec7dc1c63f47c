// What builds each screen: its entities, and its own start routine where it has one.
#pragma once

#include "foundation/runtime.h"
#include "game/game_context.h"

namespace zintra {

void place_loading_screen(GameContext& context);
void place_splash_screen(GameContext& context);
void place_start_menu(GameContext& context);
void start_start_menu(GameContext& context);
void place_game(GameContext& context);
void start_game(GameContext& context);
void place_gameover(GameContext& context);

[[nodiscard]] const ScreenDefinition& screen_definition(ScreenId screen);

}  // namespace zintra
