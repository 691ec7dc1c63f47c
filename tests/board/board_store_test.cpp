// The store's contract, the same on each engine: a best only rises, a run is spent once, equal
// scores share a rank, and a player's neighbours are the five above and below in board order.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "board/redis_store.h"
#include "board/sqlite_store.h"
#include "tests/board/server_process.h"

namespace zintra::test {
namespace {

class BoardStoreContract : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::string(GetParam()) == "redis") {
      redis_ = std::make_unique<RedisServer>();
      const std::string address = redis_->address();
      store_ = std::make_unique<board::RedisStore>(
          "127.0.0.1", std::stoi(address.substr(address.rfind(':') + 1)));
    } else {
      store_ = std::make_unique<board::SqliteStore>(dir_.path_of("board.db"));
    }
  }

  // A player with a run that scores `score` on the board "all".
  bool score(const std::string& player, std::int64_t points) {
    std::string run = player;
    run.append("-run-").append(std::to_string(runs_++));
    store_->add_run({run, player, 0, {}, "", 0, false});
    return store_->record_score(run, player, points, {"all"});
  }

  ScratchDir dir_;
  std::unique_ptr<RedisServer> redis_;
  std::unique_ptr<board::BoardStore> store_;
  int runs_ = 0;
};

TEST_P(BoardStoreContract, BestsRiseAndRanksAreShared) {
  // Scores of p00..p13: 10 down to ... with ties at 7 and 3.
  const std::int64_t points[] = {10, 9, 8, 7, 7, 7, 6, 5, 4, 3, 3, 2, 1, 0};
  for (std::size_t i = 0; i < std::size(points); ++i) {
    char id[8];
    std::snprintf(id, sizeof id, "p%02zu", i);
    store_->add_player({id, std::string("hash-") + id, std::string("Name ") + id});
    ASSERT_TRUE(score(id, points[i]));
  }
  // A lower score leaves the best; a higher one raises it, and the board keeps its size.
  ASSERT_TRUE(score("p13", 0));
  ASSERT_TRUE(score("p12", 5));
  EXPECT_EQ(store_->board_size("all"), 14);
  EXPECT_EQ(store_->standing("all", "p12")->score, 5);
  EXPECT_EQ(store_->standing("all", "p12")->rank, 8);
  EXPECT_EQ(store_->standing("all", "p04")->rank, 4);
  EXPECT_FALSE(store_->standing("all", "nobody"));

  std::vector<std::int64_t> ranks;
  for (const board::BoardEntry& e : store_->top("all", 7))
    ranks.push_back(e.rank);
  EXPECT_EQ(ranks, (std::vector<std::int64_t>{1, 2, 3, 4, 4, 4, 7}));

  const struct {
    const char* player;
    std::size_t size;
    std::int64_t first_rank;
  } around[] = {{"p00", 6, 1}, {"p06", 11, 2}, {"p13", 6, 8}};
  for (const auto& a : around) {
    SCOPED_TRACE(a.player);
    const std::vector<board::BoardEntry> near = store_->around("all", a.player, 5);
    ASSERT_EQ(near.size(), a.size);
    EXPECT_EQ(near.front().rank, a.first_rank);
    const auto me = std::find_if(near.begin(), near.end(), [&a](const board::BoardEntry& e) {
      return e.player_id == a.player;
    });
    ASSERT_NE(me, near.end());
    EXPECT_EQ(me->rank, store_->standing("all", a.player)->rank);
    for (std::size_t i = 1; i < near.size(); ++i)
      EXPECT_GE(near[i - 1].score, near[i].score);
  }
}

TEST_P(BoardStoreContract, ARunIsSpentOnceAndFinishedOnce) {
  store_->add_player({"p", "hash-p", "Name"});
  store_->add_run({"r1", "p", 5, {}, "", 0, false});
  EXPECT_TRUE(store_->finish_run("r1", 9, std::string(64, 'a'), 4));
  EXPECT_FALSE(store_->finish_run("r1", 10, std::string(64, 'b'), 5));
  EXPECT_FALSE(store_->finish_run("r2", 10, std::string(64, 'b'), 5));
  const std::optional<board::RunRecord> run = store_->run("r1");
  ASSERT_TRUE(run);
  EXPECT_EQ(run->finished_ms, 9);
  EXPECT_EQ(run->finish_points, 4);
  EXPECT_TRUE(store_->record_score("r1", "p", 4, {"all", "day:2025-12-25"}));
  EXPECT_FALSE(store_->record_score("r1", "p", 8, {"all"}));
  EXPECT_FALSE(store_->spend_run("r1"));
  EXPECT_EQ(store_->standing("all", "p")->score, 4);
  EXPECT_EQ(store_->board_sizes().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Engines, BoardStoreContract, ::testing::Values("sqlite", "redis"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace zintra::test
