// How a fuzz target states a property: one that fails aborts, so libFuzzer keeps the input as a
// crash. The message goes straight to the error stream's descriptor, which the targets keep
// open even when they silence the game's own messages.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace zintra::fuzz {

inline void require(bool holds, const char* property) {
  if (holds) return;
  constexpr const char prefix[] = "property does not hold: ";
  ssize_t ignored = ::write(STDERR_FILENO, prefix, sizeof prefix - 1);
  ignored = ::write(STDERR_FILENO, property, std::strlen(property));
  ignored = ::write(STDERR_FILENO, "\n", 1);
  static_cast<void>(ignored);
  std::abort();
}

}  // namespace zintra::fuzz
