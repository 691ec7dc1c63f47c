/*
 * Supplies milliseconds from the system clock or from a file reopened on each call, so a rewritten
 * file counts at once; an unreadable number throws.
 */
#include "board/board_clock.h"

#include <chrono>
#include <fstream>
#include <stdexcept>

namespace zintra::board {

std::int64_t SystemClock::now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::int64_t FileClock::now_ms() {
  std::ifstream in(path_);
  std::int64_t ms = 0;
  if (!(in >> ms)) throw std::runtime_error("the clock file " + path_ + " holds no time");
  return ms;
}

}  // namespace zintra::board
