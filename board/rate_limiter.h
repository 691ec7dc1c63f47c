// Token buckets by key (an address, a player): a request takes a token, tokens come back at a
// steady rate, and an empty bucket says how long to wait. Bounded in memory. Given buckets every
// server shares, it counts there, and on its own only while those cannot be reached.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "board/token_buckets.h"

namespace zintra::board {

class RateLimiter {
 public:
  // `per_period` requests in each `period`, in bursts of up to as many, or of up to `burst`
  // when that is more (a large burst with a slow refill); `name` tells this limit's keys from
  // the others' in the shared buckets.
  RateLimiter(double per_period, std::chrono::seconds period, std::size_t most_keys = 100'000,
              TokenBuckets* shared = nullptr, std::string name = {}, double burst = 0);
  RateLimiter(double per_period, std::chrono::seconds period, TokenBuckets* shared,
              std::string name, double burst = 0)
      : RateLimiter(per_period, period, 100'000, shared, std::move(name), burst) {}

  // Nothing when the request may go ahead; else the whole seconds to wait.
  [[nodiscard]] std::optional<std::int64_t> take(const std::string& key, double cost = 1) {
    return take_if(key, cost, cost);
  }
  // Takes `cost` when the bucket holds at least `need` (a cost known only afterwards is
  // charged with a `need` below anything, and may leave the bucket owing).
  [[nodiscard]] std::optional<std::int64_t> take_if(const std::string& key, double cost,
                                                    double need) {
    return taken(key, cost, need).wait;
  }
  // The tokens in the bucket now.
  [[nodiscard]] double left(const std::string& key);

 private:
  using Clock = std::chrono::steady_clock;
  struct Bucket {
    double tokens = 0;
    Clock::time_point at;
  };
  void forget_idle(Clock::time_point now);
  double refill(Bucket& b, Clock::time_point now) const;
  struct Taken {
    std::optional<std::int64_t> wait;
    double left = 0;
  };
  [[nodiscard]] Taken taken(const std::string& key, double cost, double need);
  // Nothing when the shared buckets cannot say.
  [[nodiscard]] std::optional<Taken> take_shared(const std::string& key, double cost, double need);
  [[nodiscard]] Taken take_here(const std::string& key, double cost, double need);

  double capacity_;
  double per_second_;
  std::size_t most_keys_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  TokenBuckets* shared_;
  std::string name_;
  // After the shared buckets failed, this server counts alone for a while before it asks again.
  Clock::time_point alone_until_{};
};

}  // namespace zintra::board
