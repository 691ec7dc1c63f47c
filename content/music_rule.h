// Starts the looped music unless sound is off or it already plays.
#pragma once

namespace zintra {

struct GameContext;

void music_rule(GameContext& context);

}  // namespace zintra
