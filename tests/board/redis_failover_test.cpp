// The Redis store behind Sentinels: a write a player relies on is answered once a replica holds
// it, and the store follows the primary through a failover.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "board/store_address.h"
#include "tests/board/redis_group.h"

namespace zintra::test {
namespace {

using namespace std::chrono_literals;

std::unique_ptr<board::BoardStore> open(const RedisGroup& group) {
  board::StoreTuning tuning;
  tuning.replica_wait = 300ms;
  Result<std::unique_ptr<board::BoardStore>> store = board::open_store(group.address(), tuning);
  EXPECT_TRUE(store) << store.error();
  return store ? std::move(*store) : nullptr;
}

// Tries `write` until it goes through or 20 s pass.
template <class Write>
bool goes_through(Write write) {
  const auto end = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < end) {
    try {
      write();
      return true;
    } catch (const std::exception&) {
      std::this_thread::sleep_for(50ms);
    }
  }
  return false;
}

const std::string sha_a(64, 'a');
const std::string sha_b(64, 'b');

TEST(RedisSentinelStore, AWriteIsAnsweredOnceAReplicaHoldsIt) {
  RedisGroup group;
  const std::unique_ptr<board::BoardStore> store = open(group);
  ASSERT_TRUE(store);
  store->add_player({"p", "hash-p", "Name"});
  store->add_run({"r1", "p", 5, {}, "", 0, false});
  store->add_run({"r2", "p", 6, {}, "", 0, false});
  ASSERT_TRUE(store->finish_run("r1", 9, sha_a, 4));
  ASSERT_TRUE(store->record_score("r1", "p", 4, {"all"}));
  EXPECT_EQ(redis_cli(group.replica_port(), "HGET {zb}:run:r1 spent"), "1");
  EXPECT_EQ(redis_cli(group.replica_port(), "ZSCORE {zb}:board:all p"), "4");
  // A run is kept long enough for its recording to follow, then forgotten.
  const std::int64_t kept_ms = std::stoll(redis_cli(group.replica_port(), "PTTL {zb}:run:r1"));
  EXPECT_GT(kept_ms, std::int64_t{31} * 24 * 3600 * 1000);

  // With no replica, each write a player relies on fails, and the score's run stays unspent.
  group.stop_replica();
  EXPECT_ANY_THROW(store->add_player({"q", "hash-q", "Name"}));
  EXPECT_ANY_THROW(store->add_run({"r3", "p", 7, {}, "", 0, false}));
  EXPECT_ANY_THROW((void)store->finish_run("r2", 10, sha_b, 7));
  EXPECT_ANY_THROW((void)store->record_score("r2", "p", 7, {"all"}));
  ASSERT_TRUE(store->run("r2"));
  EXPECT_FALSE(store->run("r2")->spent);

  // Once a replica is back, the notice sent again finds the first one standing (the page goes
  // on to send the recording), and the score is taken.
  group.start_replica();
  ASSERT_TRUE(goes_through([&] { store->add_player({"q", "hash-q", "Name"}); }));
  EXPECT_FALSE(store->finish_run("r2", 99, sha_b, 7));
  EXPECT_EQ(store->run("r2")->finished_ms, 10);
  EXPECT_TRUE(store->record_score("r2", "p", 7, {"all"}));
  EXPECT_EQ(store->standing("all", "p")->score, 7);
}

TEST(RedisSentinelStore, FollowsThePrimaryThroughAFailover) {
  RedisGroup group;
  const std::unique_ptr<board::BoardStore> store = open(group);
  ASSERT_TRUE(store);
  store->add_player({"p", "hash-p", "Name"});
  store->add_run({"r1", "p", 5, {}, "", 0, false});

  // Handed over with both up: the pooled connections reach a replica now, which answers
  // READONLY, and the store asks the Sentinel again.
  group.fail_over();
  ASSERT_TRUE(group.wait_for_new_primary(group.primary_port()));
  ASSERT_TRUE(goes_through([&] { store->add_run({"r2", "p", 6, {}, "", 0, false}); }));
  EXPECT_EQ(redis_cli(group.replica_port(), "ROLE").rfind("master", 0), 0u);
  EXPECT_EQ(redis_cli(group.replica_port(), "HGET {zb}:run:r2 player"), "p");

  // Killed: the Sentinel promotes the other, which holds every run written before. It has no
  // replica of its own now, so writes wait for one and fail.
  const int killed = group.named_primary();
  group.kill(killed);
  ASSERT_TRUE(group.wait_for_new_primary(killed));
  std::optional<board::RunRecord> run;
  ASSERT_TRUE(goes_through([&] { run = store->run("r2"); }));
  ASSERT_TRUE(run);
  EXPECT_EQ(run->player_id, "p");
  EXPECT_TRUE(store->run("r1"));
  EXPECT_ANY_THROW(store->add_run({"r3", "p", 7, {}, "", 0, false}));
}

}  // namespace
}  // namespace zintra::test
