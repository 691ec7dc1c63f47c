// Which keys and gamepad buttons move or use the menus' focus: Tab (Shift+Tab back) and the
// arrows move it, Space and Enter press, Escape goes back; a gamepad's A presses, B goes back,
// its pad moves, and any other of its buttons presses as before.
#pragma once

#include <SDL.h>

#include <optional>

#include "backends/sdl/focus_ring.h"

namespace zintra {

[[nodiscard]] std::optional<FocusKey> focus_key(const SDL_Event& event);

}  // namespace zintra
