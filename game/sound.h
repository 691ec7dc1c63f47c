// Plays a sound once at the game's one priority, only while sound is on.
#pragma once

#include "game/asset_names.h"

namespace zintra {

struct Context;

void play_sound(Context& context, Sound sound);

}  // namespace zintra
