/*
 * One bounds test decides whether an event passes unchanged, loses its position or is dropped.
 */
#include "backends/sdl/area_input.h"

namespace zintra {

std::optional<InputEvent> input_for_game(const InputEvent& event, Size area) {
  if (event.kind == InputEvent::Kind::press_anywhere) return event;
  // The far edges are outside: at width 576, x = 575 is in and 576 is not.
  const bool inside = event.x >= 0 && event.y >= 0 && event.x < area.width && event.y < area.height;
  if (inside) return event;
  if (event.kind == InputEvent::Kind::press) {
    return InputEvent{InputEvent::Kind::press_anywhere, 0, 0};
  }
  return std::nullopt;
}

}  // namespace zintra
