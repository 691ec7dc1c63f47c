// What a back end hands the game for one frame: its duration and the input since the last one.
#pragma once

#include <cstdint>
#include <span>

namespace zintra {

struct InputEvent {
  enum class Kind {
    press,          // pointer down at (x, y): over entities, and anywhere
    release,        // pointer up at (x, y): over entities
    press_anywhere  // a key or gamepad button: anywhere only, never on an entity
  };
  Kind kind = Kind::press;
  double x = 0;  // screen pixels
  double y = 0;
};

struct FrameInput {
  std::int64_t microseconds = 16667;
  std::span<const InputEvent> events;
};

}  // namespace zintra
