// The stored best score as the whole number the leaderboard and the share texts carry.
#pragma once

#include <cstdint>
#include <string>

namespace zintra {

// Dropping any fraction; a hand-edited settings file may hold a negative, fractional or huge
// number, which becomes 0, its whole part, or the largest whole number we carry.
[[nodiscard]] std::int64_t whole_score(double score);
// Decimal digits only: no sign, decimal point or grouping.
[[nodiscard]] std::string score_digits(std::int64_t score);

}  // namespace zintra
