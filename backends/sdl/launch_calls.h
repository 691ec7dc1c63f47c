// Later launches of the game, heard while it runs: each brings the window forward. A thread of
// its own waits on the instance lock, and each call reaches the game's loop as an SDL event,
// which also wakes a loop asleep in a minimised window.
#pragma once

#include <SDL.h>

#include <thread>

#ifdef _WIN32
#include "backends/windows/instance_lock.h"
#else
#include "backends/posix/instance_lock.h"
#endif

namespace zintra {

class LaunchCalls {
 public:
  // Listens while the lock is held; otherwise hears nothing.
  explicit LaunchCalls(InstanceLock& lock);
  ~LaunchCalls();
  LaunchCalls(const LaunchCalls&) = delete;
  LaunchCalls& operator=(const LaunchCalls&) = delete;

  // On the game's thread, for each event: true for a call, and then the window has been shown
  // as it was before it was minimised, and raised and given the focus.
  bool handle(const SDL_Event& event, SDL_Window* window) const;

 private:
  void listen() const;

  InstanceLock& lock_;
  Uint32 event_type_ = static_cast<Uint32>(-1);
  std::thread listener_;
};

}  // namespace zintra
