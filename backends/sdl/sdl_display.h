// The desktop window as the game's display.
//
// The game asks for its window size every frame; the window is resized only when the request
// changes, so a size the window system imposes is not fought frame after frame. An SDL renderer
// offers no multisampling, so none is reported and the game never asks for a reset. Double-tap
// translation does not exist on the desktop.
#pragma once

#include "backends/sdl/sdl_window.h"
#include "platform/display.h"

namespace zintra {

class SdlDisplay final : public Display {
 public:
  // The window already has the size it was created with, which counts as the first request.
  SdlDisplay(SdlWindow& window, Size created) : window_(window), requested_(created) {}

  void request_window_size(int width, int height) override;
  [[nodiscard]] Size output_size() override { return window_.output_size(); }
  [[nodiscard]] int multisampling_levels() override { return 0; }
  void reset(int /*antialias*/, bool /*vsync*/) override {}
  void set_power_saving(bool on) override;
  void set_double_tap_translation(bool /*on*/) override {}

 private:
  SdlWindow& window_;
  Size requested_;
};

}  // namespace zintra
