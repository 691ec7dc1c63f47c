// A double's bits and back, for hashing and for recordings that must read back exactly.
#pragma once

#include <cstdint>
#include <cstring>

namespace zintra {

// std::bit_cast is missing from the browser toolchain's library.
[[nodiscard]] inline std::uint64_t bits_of(double d) {
  std::uint64_t b = 0;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

[[nodiscard]] inline double double_of(std::uint64_t b) {
  double d = 0;
  std::memcpy(&d, &b, sizeof d);
  return d;
}

}  // namespace zintra
