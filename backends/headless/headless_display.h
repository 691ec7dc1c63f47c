// A display whose size and multisampling report the test sets; records every request.
#pragma once

#include "platform/display.h"
#include "diagnostics/call_log.h"

namespace zintra {

class HeadlessDisplay final : public Display {
 public:
  explicit HeadlessDisplay(CallLog& log) : log_(log) {}

  void request_window_size(int width, int height) override {
    log_.add("window_size", {width, height});
  }
  [[nodiscard]] Size output_size() override { return size_; }
  [[nodiscard]] int multisampling_levels() override { return levels_; }
  void reset(int antialias, bool vsync) override {
    log_.add("display_reset", {antialias, vsync ? 1 : 0});
  }
  void set_power_saving(bool on) override { log_.add("power_saving", {on ? 1 : 0}); }
  void set_double_tap_translation(bool on) override {
    log_.add("double_tap_translation", {on ? 1 : 0});
  }

  void set_size(Size size) { size_ = size; }
  void set_levels(int levels) { levels_ = levels; }

 private:
  CallLog& log_;
  Size size_{576, 1024};
  int levels_ = 0;
};

}  // namespace zintra
