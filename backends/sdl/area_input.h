// What a pointer event, measured from the portrait area's corner, means to the game. Inside the
// area it is itself. Outside, a press is a press anywhere: it still launches the spark but is on
// no button; a release there is on no button either, so the game does not hear it.
#pragma once

#include <optional>

#include "platform/input.h"
#include "platform/types.h"

namespace zintra {

[[nodiscard]] std::optional<InputEvent> input_for_game(const InputEvent& event, Size area);

}  // namespace zintra
