// Keyboard and gamepad play on the menus: a focus that moves over the buttons a pointer could
// press now, and presses the focused one by sending a pointer's press and release at its
// centre, so the game, its timelines and its recordings see nothing but a tap. Where no button
// is there (the play field), a press is a press anywhere, which launches the spark.
//
// The ring shows only once a key has been used, and goes again with the next pointer press.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/input.h"
#include "screens/focus_targets.h"

namespace zintra {

enum class FocusKey { next, previous, press, back };

class FocusRing {
 public:
  // The pointer events that answer the key, in order; none when it changes only the focus.
  [[nodiscard]] std::vector<InputEvent> key(FocusKey key, std::span<const FocusTarget> targets);
  void pointer_used() { shown_ = false; }

  // The focused button, while the ring shows.
  [[nodiscard]] std::optional<FocusTarget> ring(std::span<const FocusTarget> targets) const;

 private:
  [[nodiscard]] std::optional<std::size_t> focused(std::span<const FocusTarget> targets) const;

  std::string_view focused_kind_;
  bool shown_ = false;
};

}  // namespace zintra
