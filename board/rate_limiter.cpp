#include "board/rate_limiter.h"

#include <algorithm>
#include <cmath>

namespace zintra::board {

RateLimiter::RateLimiter(double per_period, std::chrono::seconds period, std::size_t most_keys,
                         double burst)
    : capacity_(std::max(per_period, burst)),
      per_second_(per_period / static_cast<double>(period.count())),
      most_keys_(most_keys) {}

double RateLimiter::refill(Bucket& b, Clock::time_point now) const {
  const double elapsed = std::chrono::duration<double>(now - b.at).count();
  b.tokens = std::min(capacity_, b.tokens + elapsed * per_second_);
  b.at = now;
  return b.tokens;
}

// Full buckets hold nothing worth keeping; when even that is not enough, everyone starts over.
void RateLimiter::forget_idle(Clock::time_point now) {
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    it = refill(it->second, now) >= capacity_ ? buckets_.erase(it) : std::next(it);
  }
  if (buckets_.size() >= most_keys_) buckets_.clear();
}

std::optional<std::int64_t> RateLimiter::take(const std::string& key) {
  const Clock::time_point now = Clock::now();
  const std::lock_guard lock(mutex_);
  auto found = buckets_.find(key);
  if (found == buckets_.end()) {
    if (buckets_.size() >= most_keys_) forget_idle(now);
    found = buckets_.emplace(key, Bucket{capacity_, now}).first;
  }
  Bucket& b = found->second;
  if (refill(b, now) >= 1) {
    b.tokens -= 1;
    return std::nullopt;
  }
  return std::max<std::int64_t>(1,
                                static_cast<std::int64_t>(std::ceil((1 - b.tokens) / per_second_)));
}

}  // namespace zintra::board
