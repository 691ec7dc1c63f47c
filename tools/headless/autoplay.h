// The autoplay bot: presses when the resting arrow points at the waiting circuit.
#pragma once

#include "game/zintra_game.h"

namespace zintra {

// Whether to press in the coming frame.
[[nodiscard]] bool autoplay_wants_press(ZintraGame& game);

}  // namespace zintra
