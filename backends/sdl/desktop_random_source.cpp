#include "backends/sdl/desktop_random_source.h"

#include <chrono>

namespace zintra {
namespace {

// splitmix64's finaliser: every bit of the input reaches every bit of the output.
std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

std::uint64_t DesktopRandomSource::seed() {
  const std::uint64_t entropy = (static_cast<std::uint64_t>(entropy_()) << 32) ^ entropy_();
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  return mix(entropy ^ mix(static_cast<std::uint64_t>(now)));
}

}  // namespace zintra
