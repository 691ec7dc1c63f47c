#include "backends/sdl/frame_pacer.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace zintra {
namespace {

constexpr std::uint64_t millisecond = 1'000'000;
// Vsync that lets this many frames through in less than 3/4 of their time does not wait.
constexpr int watch_frames = 30;

}  // namespace

FramePacer::FramePacer(bool vsync) : vsync_(vsync) {
  reset();
}

std::uint64_t FramePacer::now() {
  const std::uint64_t ticks = SDL_GetPerformanceCounter();
  const std::uint64_t per_second = SDL_GetPerformanceFrequency();
  return ticks / per_second * 1'000'000'000 + ticks % per_second * 1'000'000'000 / per_second;
}

void FramePacer::reset() {
  const std::uint64_t time = now();
  deadline_ = time + frame_nanoseconds;
  watch_start_ = time;
  watched_frames_ = 0;
}

void FramePacer::wait(bool presented) {
  const std::uint64_t time = now();
  if (vsync_ && presented) {
    check_vsync(time);
    deadline_ = time + frame_nanoseconds;
    return;
  }
  // Frames that did not wait on the display say nothing of whether vsync waits.
  if (vsync_) {
    watch_start_ = time;
    watched_frames_ = 0;
  }
  // Behind by more than a frame (a stall): start the deadlines again from here.
  if (time > deadline_ + frame_nanoseconds) deadline_ = time;
  sleep_until(deadline_);
  deadline_ += frame_nanoseconds;
}

void FramePacer::check_vsync(std::uint64_t time) {
  if (++watched_frames_ < watch_frames) return;
  const std::uint64_t expected = watch_frames * frame_nanoseconds;
  if (time - watch_start_ < expected * 3 / 4) {
    vsync_ = false;
    deadline_ = time + frame_nanoseconds;
  }
  watch_start_ = time;
  watched_frames_ = 0;
}

void FramePacer::sleep_until(std::uint64_t deadline) {
  std::uint64_t time = now();
  if (deadline > time + 2 * millisecond) {
    SDL_Delay(static_cast<Uint32>((deadline - time) / millisecond - 1));
  }
  while ((time = now()) < deadline) {
    const std::uint64_t left = deadline - time;
    std::this_thread::sleep_for(std::chrono::nanoseconds(left < 250'000 ? left : 250'000));
  }
}

}  // namespace zintra
