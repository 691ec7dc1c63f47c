// Token buckets by key (an address, a player): a request takes a token, tokens come back at a
// steady rate, and an empty bucket says how long to wait. Bounded in memory.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace zintra::board {

class RateLimiter {
 public:
  // `per_period` requests in each `period`, in bursts of up to as many, or of up to `burst`
  // when that is more (a large burst with a slow refill).
  RateLimiter(double per_period, std::chrono::seconds period, std::size_t most_keys = 100'000,
              double burst = 0);

  // Nothing when the request may go ahead; else the whole seconds to wait.
  [[nodiscard]] std::optional<std::int64_t> take(const std::string& key);

 private:
  using Clock = std::chrono::steady_clock;
  struct Bucket {
    double tokens = 0;
    Clock::time_point at;
  };
  void forget_idle(Clock::time_point now);
  double refill(Bucket& b, Clock::time_point now) const;

  double capacity_;
  double per_second_;
  std::size_t most_keys_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace zintra::board
