// The desktop window as the game's display: the display the game is told of is the window's
// portrait area, which is all of the window up to 3:4.
//
// The game asks for its window size every frame; it counts as the window's size only when the
// request changes, so a window the player resized, maximised or made full screen stays so. An
// SDL renderer offers no multisampling, so none is reported and the game never asks for a reset.
// Double-tap translation does not exist on the desktop.
#pragma once

#include "backends/sdl/sdl_window.h"
#include "platform/display.h"

namespace zintra {

class SdlDisplay final : public Display {
 public:
  // The window was opened for the first request already.
  SdlDisplay(SdlWindow& window, Size requested) : window_(window), requested_(requested) {}

  void request_window_size(int width, int height) override;
  [[nodiscard]] Size output_size() override { return window_.area().size(); }
  [[nodiscard]] int multisampling_levels() override { return 0; }
  void reset(int /*antialias*/, bool /*vsync*/) override {}
  void set_power_saving(bool on) override;
  void set_double_tap_translation(bool /*on*/) override {}

 private:
  SdlWindow& window_;
  Size requested_;
};

}  // namespace zintra
