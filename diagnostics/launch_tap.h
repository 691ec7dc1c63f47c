// What stands between a back end and the game to record or replay a launch: it gives the game
// its platform, sees (and may replace) each frame's input, and looks at the game after it.
// The game itself knows nothing of it.
#pragma once

#include "game/zintra_game.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace zintra {

class LaunchTap {
 public:
  virtual ~LaunchTap() = default;

  // Once, before the game is built: the platform to build it on, in front of the back end's.
  [[nodiscard]] virtual Platform& wrap(Platform& back_end) = 0;
  virtual void before_frame(FrameInput& input) = 0;
  virtual void after_frame(ZintraGame& game) = 0;
};

// One frame of the game with the tap, if any, around it.
inline void run_tapped_frame(ZintraGame& game, LaunchTap* tap, FrameInput input) {
  if (tap != nullptr) tap->before_frame(input);
  game.frame(input);
  if (tap != nullptr) tap->after_frame(game);
}

}  // namespace zintra
