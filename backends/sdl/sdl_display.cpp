/*
 * Forwards window size requests only when they change, and lets the screen saver run only while
 * power saving is on.
 */
#include "backends/sdl/sdl_display.h"

namespace zintra {

void SdlDisplay::request_window_size(int width, int height) {
  if (width == requested_.width && height == requested_.height) return;
  // Remembered even when not positive, so the same request is not looked at again.
  requested_ = Size{width, height};
  if (width > 0 && height > 0) window_.fit_request(requested_);
}

void SdlDisplay::set_power_saving(bool on) {
  if (on) {
    SDL_EnableScreenSaver();
  } else {
    SDL_DisableScreenSaver();
  }
}

}  // namespace zintra
