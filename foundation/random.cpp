/*
 * Turns raw 64-bit engine output into reals and whole numbers, counting each engine call, redraws
 * included.
 */
#include "foundation/random.h"

namespace zintra {

std::uint64_t Random::next() {
  ++draws_;
  return engine_();
}

double Random::real(double low, double high) {
  // 53 random bits: the standard distributions differ between standard libraries.
  const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;
  return low + (high - low) * unit;
}

int Random::below(int count) {
  if (count <= 1) return 0;
  const auto range = static_cast<std::uint64_t>(count);
  // Values from the incomplete last run of `range` are redrawn; otherwise the lowest results would
  // come up slightly more often.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  std::uint64_t value = next();
  while (value >= limit)
    value = next();
  return static_cast<int>(value % range);
}

}  // namespace zintra
