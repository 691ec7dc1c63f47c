// The measured time between frames, from the performance counter.
#pragma once

#include <cstdint>

namespace zintra {

class FrameClock {
 public:
  FrameClock() { reset(); }

  // Starts timing afresh: the next lap counts from now.
  void reset();
  // Microseconds since the last lap or reset.
  [[nodiscard]] std::int64_t lap();

 private:
  std::uint64_t last_ = 0;
};

}  // namespace zintra
