#include "services/whole_score.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace zintra {
namespace {

// 2^53: past it a double skips whole numbers, and the cap keeps the cast in range.
constexpr double largest_score = 9007199254740992.0;

}  // namespace

std::int64_t whole_score(double score) {
  if (!(score > 0)) return 0;  // NaN too
  return static_cast<std::int64_t>(std::floor(std::min(score, largest_score)));
}

std::string score_digits(std::int64_t score) {
  std::array<char, 24> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), score);
  return std::string(digits.data(), result.ptr);
}

}  // namespace zintra
