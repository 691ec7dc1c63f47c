// Whether the game should run: not while its window is minimised or hidden, nor from a loss
// of focus until focus comes back.
#pragma once

#include <SDL.h>

namespace zintra {

class WindowActivity {
 public:
  void note(const SDL_WindowEvent& event);
  [[nodiscard]] bool paused() const { return minimised_ || hidden_ || unfocused_; }

 private:
  bool minimised_ = false;
  bool hidden_ = false;
  bool unfocused_ = false;
};

}  // namespace zintra
