// Window and display control, asked for by the run reset and the display fitting.
#pragma once

#include "platform/types.h"

namespace zintra {

class Display {
 public:
  virtual ~Display() = default;

  // Asked every frame; a back end without windows ignores it.
  virtual void request_window_size(int width, int height) = 0;
  // The size the game fits its view to: the window's client area on desktops, the display on
  // phones, in real pixels. May report 0 while minimised.
  [[nodiscard]] virtual Size output_size() = 0;
  // Sum of the supported multisampling levels among 2, 4 and 8 (0 when none).
  [[nodiscard]] virtual int multisampling_levels() = 0;
  virtual void reset(int antialias, bool vsync) = 0;
  virtual void set_power_saving(bool on) = 0;
  virtual void set_double_tap_translation(bool on) = 0;
};

}  // namespace zintra
