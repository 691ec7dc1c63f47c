#include "backends/sdl/frame_clock.h"

#include <SDL.h>

namespace zintra {

void FrameClock::reset() {
  last_ = SDL_GetPerformanceCounter();
}

std::int64_t FrameClock::lap() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const std::uint64_t ticks = now - last_;
  last_ = now;
  const std::uint64_t per_second = SDL_GetPerformanceFrequency();
  // Whole seconds first, so a long gap cannot overflow.
  return static_cast<std::int64_t>(ticks / per_second * 1'000'000 +
                                   ticks % per_second * 1'000'000 / per_second);
}

}  // namespace zintra
