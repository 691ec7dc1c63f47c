#include "board/cpu_budget.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace zintra::board {

CpuBudget::CpuBudget(double seconds_per_minute, TokenBuckets* shared, std::string name)
    : capacity_(seconds_per_minute),
      seconds_(seconds_per_minute, std::chrono::minutes(1), shared, std::move(name)) {}

std::optional<std::int64_t> CpuBudget::wait(const std::string& key) {
  // Any balance above nothing lets a replay start.
  return seconds_.take_if(key, 0, std::numeric_limits<double>::min());
}

double CpuBudget::spent(const std::string& key) {
  return std::max(0.0, capacity_ - seconds_.left(key));
}

void CpuBudget::charge(const std::string& key, double seconds) {
  (void)seconds_.take_if(key, seconds, std::numeric_limits<double>::lowest());
}

}  // namespace zintra::board
