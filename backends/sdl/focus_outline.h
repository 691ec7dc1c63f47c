// The focus ring: an outline in the game's ink around the focused button, drawn over the frame
// in the portrait area's pixels.
#pragma once

#include <SDL.h>

#include "platform/types.h"
#include "screens/focus_targets.h"

namespace zintra {

void draw_focus_outline(SDL_Renderer* renderer, const FocusTarget& target, Size area);

}  // namespace zintra
