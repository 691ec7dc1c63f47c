// A display whose size and multisampling report the test sets; it has no window to change.
#pragma once

#include "platform/display.h"

namespace zintra {

class HeadlessDisplay final : public Display {
 public:
  void request_window_size(int, int) override {}
  [[nodiscard]] Size output_size() override { return size_; }
  [[nodiscard]] int multisampling_levels() override { return levels_; }
  void reset(int, bool) override {}
  void set_power_saving(bool) override {}
  void set_double_tap_translation(bool) override {}

  void set_size(Size size) { size_ = size; }
  void set_levels(int levels) { levels_ = levels; }

 private:
  Size size_{576, 1024};
  int levels_ = 0;
};

}  // namespace zintra
