// Holds the loop to 60 frames a second. With vsync the present already waits for the display;
// without it, when vsync turns out not to wait, or after a frame that presented nothing, the
// pacer sleeps to the next 1/60 s
// deadline: a coarse SDL_Delay, then short sleeps for the last two milliseconds. It never spins.
#pragma once

#include <cstdint>

namespace zintra {

class FramePacer {
 public:
  static constexpr std::uint64_t frame_nanoseconds = 16'666'667;

  explicit FramePacer(bool vsync);

  // After each frame: waits until the next one is due. A frame that presented nothing has no
  // vsync to wait on, so it sleeps to the deadline.
  void wait(bool presented = true);
  // After a pause: the next deadline counts from now.
  void reset();

 private:
  [[nodiscard]] static std::uint64_t now();
  void check_vsync(std::uint64_t time);
  void sleep_until(std::uint64_t deadline);

  bool vsync_;
  std::uint64_t deadline_ = 0;
  std::uint64_t watch_start_ = 0;
  int watched_frames_ = 0;
};

}  // namespace zintra
