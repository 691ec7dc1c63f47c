// Plays a sound once at the game's one priority, only while sound is on.
#pragma once

#include "content/asset_names.h"

namespace zintra {

struct GameContext;

void play_sound(GameContext& context, Sound sound);

}  // namespace zintra
