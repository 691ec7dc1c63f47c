// The browser window as the game's display: the canvas fills the viewport, so the output is
// the viewport in device pixels, as the page measured it for this frame. The page decides the
// window's size, so requests and display modes change nothing.
#pragma once

#include "platform/display.h"

namespace zintra {

class WebDisplay final : public Display {
 public:
  void request_window_size(int, int) override {}
  [[nodiscard]] Size output_size() override { return size_; }
  // A 2D canvas offers no multisampling choice (its drawing is smoothed anyway).
  [[nodiscard]] int multisampling_levels() override { return 0; }
  void reset(int, bool) override {}
  void set_power_saving(bool) override {}
  void set_double_tap_translation(bool) override {}

  void set_size(Size size) { size_ = size; }

 private:
  Size size_{576, 1024};
};

}  // namespace zintra
