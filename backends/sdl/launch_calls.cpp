/*
 * Brings the window forward when another launch calls. A listener thread waits on the lock and
 * turns each call into an SDL event, so the window is touched only where handle() runs, not on the
 * listener. The thread starts only if the lock is held and an event type could be registered.
 */
#include "backends/sdl/launch_calls.h"

#ifdef _WIN32
#include <SDL_syswm.h>

#include "backends/windows/foreground_window.h"
#endif

namespace zintra {
namespace {

void raise_window(SDL_Window* window) {
#ifdef _WIN32
  SDL_SysWMinfo info;
  // SDL requires the version to be filled in before the query.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_WINDOWS) {
    bring_to_foreground(info.info.win.window);
    return;
  }
#endif
  SDL_RaiseWindow(window);
}

}  // namespace

LaunchCalls::LaunchCalls(InstanceLock& lock) : lock_(lock) {
  if (lock_.outcome() != InstanceLock::Outcome::held) return;
  event_type_ = SDL_RegisterEvents(1);
  if (event_type_ == static_cast<Uint32>(-1)) return;
  listener_ = std::thread([this] { listen(); });
}

LaunchCalls::~LaunchCalls() {
  // Stopping comes before the join, because the listener ends only once wait_for_call() returns
  // false.
  lock_.stop();
  if (listener_.joinable()) listener_.join();
}

void LaunchCalls::listen() const {
  while (lock_.wait_for_call()) {
    SDL_Event event{};
    event.type = event_type_;
    SDL_PushEvent(&event);
  }
}

bool LaunchCalls::handle(const SDL_Event& event, SDL_Window* window) const {
  if (event.type != event_type_ || event_type_ == static_cast<Uint32>(-1)) return false;
  // Restored to what it was before, maximised or not.
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(window);
  raise_window(window);
  return true;
}

}  // namespace zintra
