// The board's periods, in UTC: the day ("2026-12-25") and the ISO week ("2026-W52") of a time.
#pragma once

#include <cstdint>
#include <string>

namespace zintra::board {

[[nodiscard]] std::string utc_day(std::int64_t unix_ms);
[[nodiscard]] std::string iso_week(std::int64_t unix_ms);

}  // namespace zintra::board
