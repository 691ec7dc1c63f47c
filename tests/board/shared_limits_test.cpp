// Limits every server shares through Redis: two servers give a client the budget of one, and a
// server that cannot reach Redis counts on its own.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "board/cpu_budget.h"
#include "board/rate_limiter.h"
#include "board/redis_store.h"
#include "tests/board/server_process.h"

namespace zintra::test {
namespace {

int port_of(const std::string& address) {
  return std::stoi(address.substr(address.rfind(':') + 1));
}

// How many of `requests` takes, spread over the limiters in turn, went ahead.
int allowed(std::vector<board::RateLimiter*> limiters, int requests, const std::string& key) {
  int ahead = 0;
  for (int i = 0; i < requests; ++i) {
    if (!limiters[static_cast<std::size_t>(i) % limiters.size()]->take(key)) ++ahead;
  }
  return ahead;
}

TEST(SharedLimits, HoldAcrossServersAndFallBackToEachServersOwn) {
  auto redis = std::make_unique<RedisServer>();
  board::RedisStore one("127.0.0.1", port_of(redis->address()));
  board::RedisStore two("127.0.0.1", port_of(redis->address()));
  board::RateLimiter first(5, std::chrono::minutes(1), one.shared_buckets(), "sign-in");
  board::RateLimiter second(5, std::chrono::minutes(1), two.shared_buckets(), "sign-in");
  board::RateLimiter other(5, std::chrono::minutes(1), two.shared_buckets(), "submission");

  EXPECT_EQ(allowed({&first, &second}, 12, "10.0.0.1"), 5);
  const std::optional<std::int64_t> wait = first.take("10.0.0.1");
  ASSERT_TRUE(wait);
  EXPECT_GE(*wait, 1);
  EXPECT_LE(*wait, 12);
  // Another key, and another limit with the same key, have budgets of their own.
  EXPECT_EQ(allowed({&first, &second}, 6, "10.0.0.2"), 5);
  EXPECT_EQ(allowed({&other}, 6, "10.0.0.1"), 5);

  // Redis gone: each server keeps its own count, as a lone server would.
  redis.reset();
  EXPECT_EQ(allowed({&first}, 7, "10.0.0.3"), 5);
  EXPECT_EQ(allowed({&second}, 7, "10.0.0.3"), 5);
}

TEST(SharedLimits, AVerificationBudgetSpentOnOneServerIsSpentOnAll) {
  RedisServer redis;
  board::RedisStore one("127.0.0.1", port_of(redis.address()));
  board::RedisStore two("127.0.0.1", port_of(redis.address()));
  board::CpuBudget first(10, one.shared_buckets(), "player-cpu");
  board::CpuBudget second(10, two.shared_buckets(), "player-cpu");
  EXPECT_FALSE(first.wait("p"));
  first.charge("p", 6);
  EXPECT_FALSE(second.wait("p"));
  second.charge("p", 6);
  // 2 s owed, coming back at 10 s a minute.
  const std::optional<std::int64_t> wait = first.wait("p");
  ASSERT_TRUE(wait);
  EXPECT_GE(*wait, 12);
  EXPECT_LE(*wait, 13);
  EXPECT_FALSE(second.wait("q"));
}

}  // namespace
}  // namespace zintra::test
