/*
 * Each call is answered by the shared buckets when they were given and can be reached, and
 * otherwise by this process's own map. Both ways use the same capacity and refill rate. Own
 * buckets are topped up from the time elapsed whenever they are touched, so no timer runs. One
 * mutex guards the map and the moment until which the shared buckets are left alone; it is
 * released before the shared call.
 */
#include "board/rate_limiter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zintra::board {

namespace {

constexpr std::chrono::seconds alone_for{2};

}  // namespace

// 60 per 60 seconds gives one token a second and room for 60; a burst of 200 raises the room, not
// the rate.
RateLimiter::RateLimiter(double per_period, std::chrono::seconds period, std::size_t most_keys,
                         TokenBuckets* shared, std::string name, double burst)
    : capacity_(std::max(per_period, burst)),
      per_second_(per_period / static_cast<double>(period.count())),
      most_keys_(most_keys),
      shared_(shared),
      name_(std::move(name)) {}

// Changes the bucket, so the caller must hold the mutex.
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

RateLimiter::Taken RateLimiter::taken(const std::string& key, double cost, double need) {
  if (std::optional<Taken> shared = take_shared(key, cost, need)) return *shared;
  return take_here(key, cost, need);
}

double RateLimiter::left(const std::string& key) {
  // Costing nothing and needing less than any level, this passes even on an owing bucket and takes
  // no token.
  return taken(key, 0, std::numeric_limits<double>::lowest()).left;
}

std::optional<RateLimiter::Taken> RateLimiter::take_shared(const std::string& key, double cost,
                                                           double need) {
  if (shared_ == nullptr) return std::nullopt;
  {
    const std::lock_guard lock(mutex_);
    if (Clock::now() < alone_until_) return std::nullopt;
  }
  try {
    const BucketAnswer a =
        shared_->take_tokens(name_ + ":" + key, capacity_, per_second_, cost, need);
    return Taken{a.wait > 0 ? std::optional<std::int64_t>(a.wait) : std::nullopt, a.left};
  } catch (const std::exception&) {
    const std::lock_guard lock(mutex_);
    // Until this moment passes, calls go straight to the local map instead of each meeting the
    // same failure.
    alone_until_ = Clock::now() + alone_for;
    return std::nullopt;
  }
}

RateLimiter::Taken RateLimiter::take_here(const std::string& key, double cost, double need) {
  const Clock::time_point now = Clock::now();
  const std::lock_guard lock(mutex_);
  auto found = buckets_.find(key);
  if (found == buckets_.end()) {
    // Room is made before the insert, as clearing afterwards could erase the new bucket.
    if (buckets_.size() >= most_keys_) forget_idle(now);
    found = buckets_.emplace(key, Bucket{capacity_, now}).first;
  }
  Bucket& b = found->second;
  if (refill(b, now) >= need) {
    b.tokens -= cost;
    return Taken{std::nullopt, b.tokens};
  }
  // With 0.25 tokens, a need of 1 and half a token a second, 1.5 seconds round up to 2.
  return Taken{std::max<std::int64_t>(
                   1, static_cast<std::int64_t>(std::ceil((need - b.tokens) / per_second_))),
               b.tokens};
}

}  // namespace zintra::board
