// The board's periods: which UTC day and ISO week a moment falls in, at the edges where a
// wrong rule shows (the last millisecond of a year, years of 53 weeks, leap days).
#include "board/calendar.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace zintra::board {
namespace {

// The table drives two functions from one moment. An ISO week belongs to the year that holds its
// Thursday, so the week's year can differ from the day's: 2008-12-29 is a Monday whose Thursday is
// 2009-01-01, which makes it 2009-W01.
TEST(Calendar, DaysAndIsoWeeksAtTheirEdges) {
  const struct {
    const char* moment;
    // Signed, because moments before 1970 are negative. Division that truncates toward zero would
    // turn -1 into day 0, 1970-01-01; it has to round down to 1969-12-31.
    std::int64_t unix_ms;
    const char* day;
    const char* week;
  } cases[] = {
      {"the epoch, a Thursday", 0, "1970-01-01", "1970-W01"},
      {"a millisecond before it, floored", -1, "1969-12-31", "1970-W01"},
      {"a year's last millisecond, in next year's week 1", 1767225599999, "2025-12-31", "2026-W01"},
      {"the next year's first", 1767225600000, "2026-01-01", "2026-W01"},
      {"a leap year begun on a Wednesday has week 53", 1609416000000, "2020-12-31", "2020-W53"},
      {"week 53 runs into January", 1609718399999, "2021-01-03", "2020-W53"},
      {"the Monday after starts week 1", 1609718400000, "2021-01-04", "2021-W01"},
      {"a year begun on a Thursday has week 53", 1798416000000, "2026-12-28", "2026-W53"},
      {"its January 1st is in that week", 1798761600000, "2027-01-01", "2026-W53"},
      {"a late-December Monday in next year's week 1", 1230508800000, "2008-12-29", "2009-W01"},
      {"an early-January Sunday in last year's week 53", 1262476800000, "2010-01-03", "2009-W53"},
      {"a leap day", 1709164800000, "2024-02-29", "2024-W09"},
      {"a leap day's last millisecond", 1709251199999, "2024-02-29", "2024-W09"},
      {"a leap day of a year divisible by 400", 951782400000, "2000-02-29", "2000-W09"},
      {"a century's February ends on the 28th", 4107542399999, "2100-02-28", "2100-W08"},
      {"and March follows", 4107542400000, "2100-03-01", "2100-W09"},
  };
  for (const auto& c : cases) {
    // The checks below don't stop the loop when they fail, so several rows can fail in one run;
    // the trace tells which row a failure belongs to.
    SCOPED_TRACE(c.moment);
    EXPECT_EQ(utc_day(c.unix_ms), c.day);
    EXPECT_EQ(iso_week(c.unix_ms), c.week);
  }
}

}  // namespace
}  // namespace zintra::board
