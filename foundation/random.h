// The game's one random number generator. Its sequence depends only on the seed, on every
// compiler and platform, so a seeded run replays exactly.
#pragma once

#include <cstdint>
#include <random>

namespace zintra {

class Random {
 public:
  void seed(std::uint64_t value) { engine_.seed(value); }
  // Uniform real in [low, high).
  [[nodiscard]] double real(double low, double high);
  // Uniform whole number in [0, count).
  [[nodiscard]] int below(int count);
  [[nodiscard]] std::uint64_t draws() const { return draws_; }

 private:
  std::uint64_t next();

  std::mt19937_64 engine_{1};
  std::uint64_t draws_ = 0;
};

}  // namespace zintra
