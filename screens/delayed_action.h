// The delayed action of the navigation and share buttons: a release raises the start flag, each
// step then adds `delta` to the timer, and the button acts once the timer reaches its threshold.
// Further releases during the wait neither restart nor repeat it.
#pragma once

#include "game/game_state.h"

namespace zintra {

inline void start_delayed_action(double& start_flag) {
  start_flag = 1;
}

// Counts the step; true in the step in which the wait is over.
[[nodiscard]] inline bool delayed_action_due(const GameState& state, double start_flag,
                                             double& timer, double threshold) {
  if (start_flag != 1) return false;
  timer += state.delta;
  return timer >= threshold;
}

// Buttons that stay on their screen after acting can be used again.
inline void reset_delayed_action(double& start_flag, double& timer) {
  start_flag = 0;
  timer = 0;
}

}  // namespace zintra
