// Verification CPU time by key (a player, an address): each has so many seconds a minute, spent
// by the replays it asked for and coming back at a steady rate. A replay is charged once its
// cost is known, so an overdrawn key waits until its balance is positive again. Kept with the
// rate limits, so on a shared store it holds across servers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "board/rate_limiter.h"

namespace zintra::board {

class CpuBudget {
 public:
  explicit CpuBudget(double seconds_per_minute, TokenBuckets* shared = nullptr,
                     std::string name = {});

  // Nothing while the key may ask for a replay; else the whole seconds to wait.
  [[nodiscard]] std::optional<std::int64_t> wait(const std::string& key);
  void charge(const std::string& key, double seconds);
  // The seconds spent lately: the budget less what is left of it.
  [[nodiscard]] double spent(const std::string& key);

 private:
  double capacity_;
  RateLimiter seconds_;
};

}  // namespace zintra::board
