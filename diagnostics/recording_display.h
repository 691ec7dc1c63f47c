// A display that records every request into a call log, then passes it to the display it wraps.
#pragma once

#include "diagnostics/call_log.h"
#include "platform/display.h"

namespace zintra {

// Sits between a caller and the wrapped display: each request is logged first, then forwarded with
// its arguments unchanged, its flags logged as 1 or 0. The two queries, output_size and
// multisampling_levels, go straight through and leave no entry. Only references are held, so the
// wrapped display and the log must outlive this object.
class RecordingDisplay final : public Display {
 public:
  RecordingDisplay(Display& inner, CallLog& log) : inner_(inner), log_(log) {}

  void request_window_size(int width, int height) override {
    log_.add("window_size", {width, height});
    inner_.request_window_size(width, height);
  }
  [[nodiscard]] Size output_size() override { return inner_.output_size(); }
  [[nodiscard]] int multisampling_levels() override { return inner_.multisampling_levels(); }
  void reset(int antialias, bool vsync) override {
    log_.add("display_reset", {antialias, vsync ? 1 : 0});
    inner_.reset(antialias, vsync);
  }
  void set_power_saving(bool on) override {
    log_.add("power_saving", {on ? 1 : 0});
    inner_.set_power_saving(on);
  }
  void set_double_tap_translation(bool on) override {
    log_.add("double_tap_translation", {on ? 1 : 0});
    inner_.set_double_tap_translation(on);
  }

 private:
  Display& inner_;
  CallLog& log_;
};

}  // namespace zintra
