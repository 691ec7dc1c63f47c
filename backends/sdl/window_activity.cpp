/*
 * Keeps a flag for each reason to pause, so that one ending does not cancel another: gaining focus
 * leaves a hidden window paused.
 */
#include "backends/sdl/window_activity.h"

namespace zintra {

void WindowActivity::note(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    // A minimised window can come back maximised, so either event ends it.
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised_ = false;
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      hidden_ = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
      hidden_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      unfocused_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      unfocused_ = false;
      break;
    default:
      break;
  }
}

}  // namespace zintra
