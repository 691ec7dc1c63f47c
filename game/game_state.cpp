#include "game/game_state.h"

namespace zintra {

GameState game_state;

}  // namespace zintra
