// The browser window as the game's display: the canvas fills the viewport, so the output is
// the viewport in device pixels, as the page measured it for this frame. The page decides the
// window's size, so requests and display modes are only recorded.
#pragma once

#include "platform/display.h"
#include "diagnostics/call_recorder.h"

namespace zintra {

class WebDisplay final : public Display {
 public:
  explicit WebDisplay(CallRecorder& calls) : calls_(calls) {}

  void request_window_size(int width, int height) override {
    calls_.add("window_size", {width, height});
  }
  [[nodiscard]] Size output_size() override { return size_; }
  // A 2D canvas offers no multisampling choice (its drawing is smoothed anyway).
  [[nodiscard]] int multisampling_levels() override { return 0; }
  void reset(int antialias, bool vsync) override {
    calls_.add("display_reset", {antialias, vsync ? 1 : 0});
  }
  void set_power_saving(bool on) override { calls_.add("power_saving", {on ? 1 : 0}); }
  void set_double_tap_translation(bool on) override {
    calls_.add("double_tap_translation", {on ? 1 : 0});
  }

  void set_size(Size size) { size_ = size; }

 private:
  CallRecorder& calls_;
  Size size_{576, 1024};
};

}  // namespace zintra
