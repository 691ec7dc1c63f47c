// Seeds that follow from one starting number, so a headless session replays exactly.
#pragma once

#include "platform/random_source.h"

namespace zintra {

class SeededRandomSource final : public RandomSource {
 public:
  explicit SeededRandomSource(std::uint64_t seed) : state_(seed) {}

  // splitmix64: well-spread seeds from consecutive states.
  [[nodiscard]] std::uint64_t seed() override {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

 private:
  std::uint64_t state_;
};

}  // namespace zintra
