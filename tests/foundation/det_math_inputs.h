// Inputs for the deterministic maths' tests: ranges walked by a fixed pseudo-random sequence,
// which gives the same doubles on every build.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

namespace zintra::test {

class InputSequence {
 public:
  explicit InputSequence(std::uint64_t seed) : state_(seed) {}

  // splitmix64
  std::uint64_t bits() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  }
  // Uniform in [low, high).
  double in(double low, double high) {
    const double unit = static_cast<double>(bits() >> 11) * 0x1.0p-53;
    return low + (high - low) * unit;
  }
  // Any finite double, every exponent equally likely.
  double any_finite() {
    for (;;) {
      const std::uint64_t b = bits();
      double d = 0;
      std::memcpy(&d, &b, sizeof d);
      if (d - d == 0) return d;
    }
  }

 private:
  std::uint64_t state_;
};

struct InputRange {
  const char* name;
  double low;
  double high;
};

// One argument: sin and cos. Angles the game turns through, then far beyond.
inline constexpr InputRange angle_ranges[] = {
    {"tiny", -1e-6, 1e-6}, {"one turn", -6.3, 6.3}, {"a long run's arrow", -3000, 3000},
    {"medium", -5e5, 5e5}, {"large", 5e5, 1e15},    {"huge", 1e15, 1e300},
};

// Two arguments: atan2 and hypot, x and y each from the range.
inline constexpr InputRange plane_ranges[] = {
    {"play field", -2000, 2000},
    {"near zero", -1e-3, 1e-3},
    {"tiny", -1e-300, 1e-300},
    {"huge", -1e300, 1e300},
};

}  // namespace zintra::test
