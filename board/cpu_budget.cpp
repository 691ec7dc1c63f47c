/*
 * Refills each key's balance lazily: balance() adds what came back since the key was last touched,
 * and wait(), spent() and charge() all go through it under the one mutex. No timer runs, and a
 * charge may push a balance below zero.
 */
#include "board/cpu_budget.h"

#include <algorithm>
#include <cmath>

namespace zintra::board {

CpuBudget::CpuBudget(double seconds_per_minute, std::size_t most_keys)
    : capacity_(seconds_per_minute),
      per_second_(seconds_per_minute / 60.0),
      most_keys_(most_keys) {}

CpuBudget::Balance& CpuBudget::balance(const std::string& key, Clock::time_point now) {
  // Sweeps only when a new key meets a full map; a known key needs no room.
  if (balances_.size() >= most_keys_ && balances_.find(key) == balances_.end()) {
    // Full ones are the same as forgotten ones.
    std::erase_if(balances_, [this, now](const auto& entry) {
      const double back =
          std::chrono::duration<double>(now - entry.second.at).count() * per_second_;
      return entry.second.seconds + back >= capacity_;
    });
  }
  const auto [found, fresh] = balances_.try_emplace(key, Balance{capacity_, now});
  Balance& b = found->second;
  if (!fresh) {
    const double back = std::chrono::duration<double>(now - b.at).count() * per_second_;
    b.seconds = std::min(capacity_, b.seconds + back);
    b.at = now;
  }
  return b;
}

std::optional<std::int64_t> CpuBudget::wait(const std::string& key) {
  const std::lock_guard lock(mutex_);
  const Balance& b = balance(key, Clock::now());
  if (b.seconds > 0) return std::nullopt;
  // At 10 seconds a minute, a balance of -2 gives 2.001 / (1/6) = 12.006, so 13; the 0.001 makes a
  // zero balance wait at least 1.
  return static_cast<std::int64_t>(std::ceil((0.001 - b.seconds) / per_second_));
}

double CpuBudget::spent(const std::string& key) {
  const std::lock_guard lock(mutex_);
  return std::max(0.0, capacity_ - balance(key, Clock::now()).seconds);
}

void CpuBudget::charge(const std::string& key, double seconds) {
  const std::lock_guard lock(mutex_);
  balance(key, Clock::now()).seconds -= seconds;
}

}  // namespace zintra::board
