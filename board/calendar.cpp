/*
 * Turns Unix milliseconds into text for a UTC day or an ISO week. Both functions first cut the
 * time down to a whole day with day_of(), and the week is then counted from the Monday that starts
 * its ISO year.
 */
#include "board/calendar.h"

#include <chrono>
#include <cstdio>

namespace zintra::board {
namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

sys_days day_of(std::int64_t unix_ms) {
  // Floor, not truncation: -1 ms belongs to 1969-12-31, while rounding toward zero would give
  // 1970-01-01.
  return std::chrono::floor<days>(
      std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(unix_ms)));
}

// Monday of ISO week 1 of the ISO year `y`: the week that holds January 4th.
sys_days iso_year_start(int y) {
  const sys_days jan4 = sys_days(std::chrono::year(y) / 1 / 4);
  const unsigned weekday = std::chrono::weekday(jan4).iso_encoding();  // Monday 1 .. Sunday 7
  return jan4 - days(weekday - 1);
}

}  // namespace

std::string utc_day(std::int64_t unix_ms) {
  const year_month_day d(day_of(unix_ms));
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(d.year()),
                static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
  return text;
}

std::string iso_week(std::int64_t unix_ms) {
  const sys_days d = day_of(unix_ms);
  int y = static_cast<int>(year_month_day(d).year());
  // Days near New Year can belong to the neighbouring ISO year. 2027-01-01 lies before that year's
  // start on January 4th, so y becomes 2026, and 368 days after 2025-12-29 gives 368 / 7 + 1, or
  // W53.
  if (d >= iso_year_start(y + 1)) {
    ++y;
  } else if (d < iso_year_start(y)) {
    --y;
  }
  const auto week = (d - iso_year_start(y)).count() / 7 + 1;
  char text[16];
  std::snprintf(text, sizeof text, "%04d-W%02d", y, static_cast<int>(week));
  return text;
}

}  // namespace zintra::board
