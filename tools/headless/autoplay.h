// The autoplay bot: presses when the resting arrow points at the waiting circuit.
#pragma once

#include "foundation/scene.h"
#include "game/screen_id.h"

namespace zintra {

// Whether to press in the coming frame.
[[nodiscard]] bool autoplay_wants_press(Scene& scene, ScreenId screen);

}  // namespace zintra
