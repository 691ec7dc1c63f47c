#include "backends/sdl/launch_calls.h"

namespace zintra {

LaunchCalls::LaunchCalls(InstanceLock& lock) : lock_(lock) {
  if (lock_.outcome() != InstanceLock::Outcome::held) return;
  event_type_ = SDL_RegisterEvents(1);
  if (event_type_ == static_cast<Uint32>(-1)) return;
  listener_ = std::thread([this] { listen(); });
}

LaunchCalls::~LaunchCalls() {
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
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0) SDL_RestoreWindow(window);
  SDL_RaiseWindow(window);
  return true;
}

}  // namespace zintra
