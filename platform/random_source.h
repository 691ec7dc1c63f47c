// Where the game's random generator takes its seeds from.
#pragma once

#include <cstdint>

namespace zintra {

class RandomSource {
 public:
  virtual ~RandomSource() = default;

  // A fresh seed, asked at the start of every run.
  [[nodiscard]] virtual std::uint64_t seed() = 0;
};

}  // namespace zintra
