// The store's contract, the same on each engine: a best only rises, a run is spent once, equal
// scores share a rank, and a player's neighbours are the five above and below in board order;
// each best names the run that set it, recordings come back byte for byte, and a deleted
// player leaves nothing in the store.
#include <gtest/gtest.h>

#include <hiredis/hiredis.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

#include "board/redis_store.h"
#include "board/sqlite_store.h"
#include "tests/board/redis_group.h"
#include "tests/board/server_process.h"

namespace zintra::test {
namespace {

// Runs each test below once per engine through the BoardStore interface, so an expectation here
// must hold for SQLite and Redis alike. Each test gets a new fixture, and SetUp gives it a store
// of its own. The everything_ methods go around the store and read the engine directly, to show
// what is really kept.
class BoardStoreContract : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // The parameter is a C string, so it is made a std::string first; a plain == would compare
    // pointers. Anything but "redis" runs on SQLite.
    if (std::string(GetParam()) == "redis") {
      redis_ = std::make_unique<RedisServer>();
      const std::string address = redis_->address();
      // The port is what follows the last colon, so an address ending in ":7001" gives 7001.
      store_ = std::make_unique<board::RedisStore>(
          "127.0.0.1", std::stoi(address.substr(address.rfind(':') + 1)));
    } else {
      store_ = std::make_unique<board::SqliteStore>(dir_.path_of("board.db"));
    }
  }

  // A player with a run that scores `score` on the board "all".
  bool score(const std::string& player, std::int64_t points) {
    // The counter makes every run id new, such as "p00-run-0" and later "p13-run-14". A run can be
    // spent only once, so a player's second score under the same id would be refused.
    std::string run = player;
    run.append("-run-").append(std::to_string(runs_++));
    store_->add_run({run, player, 0, {}, "", 0, false});
    return store_->record_score(run, player, points, {"all"});
  }

  // Every key, field, member and value the engine holds, as one text to search.
  std::string everything_stored() {
    return redis_ ? everything_in_redis() : everything_in_sqlite();
  }

  std::string everything_in_sqlite() {
    sqlite3* db = nullptr;
    std::string out;
    // Opens a second, read-only connection while the store keeps its own. If this fails the text
    // stays empty.
    if (sqlite3_open_v2(dir_.path_of("board.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
      std::vector<std::string> tables;
      // Table names come from the schema itself, so a table added to the store later is searched
      // without a change here.
      sqlite3_exec(
          db, "SELECT name FROM sqlite_master WHERE type = 'table'",
          [](void* to, int, char** values, char**) {
            static_cast<std::vector<std::string>*>(to)->emplace_back(values[0]);
            return 0;
          },
          &tables, nullptr);
      for (const std::string& table : tables) {
        sqlite3_exec(
            db, ("SELECT * FROM " + table).c_str(),
            [](void* to, int n, char** values, char**) {
              // SQLite hands NULL columns over as null pointers, which must not reach append. The
              // space after each value keeps neighbours from running together into a false match.
              for (int i = 0; i < n; ++i)
                static_cast<std::string*>(to)
                    ->append(values[i] != nullptr ? values[i] : "")
                    .append(" ");
              return 0;
            },
            &out, nullptr);
      }
    }
    // Closed outside the if because SQLite can hand back a handle even when opening fails; closing
    // a null one does nothing.
    sqlite3_close(db);
    return out;
  }

  std::string everything_in_redis() {
    const std::string address = redis_->address();
    redisContext* c = redisConnect("127.0.0.1", std::stoi(address.substr(address.rfind(':') + 1)));
    std::string out;
    // Sends one command and returns its reply as a flat list: an array gives one item per element,
    // a status or string gives a single item, and a nil or absent reply gives none.
    const auto ask = [&](const std::vector<std::string>& words) {
      std::vector<const char*> argv;
      std::vector<std::size_t> lengths;
      for (const std::string& w : words) {
        argv.push_back(w.data());
        lengths.push_back(w.size());
      }
      // Passing the words with their lengths keeps spaces, percent signs and zero bytes in a key
      // from being read as formatting.
      auto* r = static_cast<redisReply*>(
          redisCommandArgv(c, static_cast<int>(argv.size()), argv.data(), lengths.data()));
      std::vector<std::string> items;
      if (r != nullptr && r->type == REDIS_REPLY_ARRAY) {
        for (std::size_t i = 0; i < r->elements; ++i)
          items.emplace_back(r->element[i]->str != nullptr ? r->element[i]->str : "");
      } else if (r != nullptr && r->str != nullptr) {
        items.emplace_back(r->str, r->len);
      }
      freeReplyObject(r);
      return items;
    };
    for (const std::string& key : ask({"KEYS", "*"})) {
      // The type picks the read command, since Redis refuses one meant for another type. Whatever
      // is not a hash, set or sorted set is read with GET, so a store that begins to use lists
      // needs a branch of its own here. For sorted sets the range 0 to -1 covers all members,
      // without their scores.
      const std::string type = ask({"TYPE", key}).at(0);
      out += key + " ";
      std::vector<std::string> values = type == "hash"   ? ask({"HGETALL", key})
                                        : type == "set"  ? ask({"SMEMBERS", key})
                                        : type == "zset" ? ask({"ZRANGE", key, "0", "-1"})
                                                         : ask({"GET", key});
      for (const std::string& v : values)
        out += v + " ";
    }
    redisFree(c);
    return out;
  }

  // Declared before the store, as is the server, so that on destruction the store goes first,
  // while its directory or server is still there.
  ScratchDir dir_;
  // Null in the SQLite runs, which is how the tests tell the engines apart.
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
  // Lifts p12 from 1 to 5, level with p07. Seven scores stay above it (10, 9, 8, 7, 7, 7, 6), so
  // its rank is 8.
  ASSERT_TRUE(score("p12", 5));
  EXPECT_EQ(store_->board_size("all"), 14);
  EXPECT_EQ(store_->standing("all", "p12")->score, 5);
  EXPECT_EQ(store_->standing("all", "p12")->rank, 8);
  EXPECT_EQ(store_->standing("all", "p04")->rank, 4);
  EXPECT_FALSE(store_->standing("all", "nobody"));

  // Equal scores share a rank and the next one skips: three sevens hold rank 4, and the 6 after
  // them has rank 7.
  std::vector<std::int64_t> ranks;
  for (const board::BoardEntry& e : store_->top("all", 7))
    ranks.push_back(e.rank);
  EXPECT_EQ(ranks, (std::vector<std::int64_t>{1, 2, 3, 4, 4, 4, 7}));

  // The window is cut by place, not by rank. p06 is seventh, so it sees places 2 to 12, eleven
  // entries. p00 has nobody above and p13 nobody below, so each sees six; p13's window opens at
  // place 9, the second of the two fives, whose rank is 8.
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

  // A board read in one step says what the separate reads say.
  for (const char* player : {"", "p00", "p06", "p13", "nobody"}) {
    // The empty id and "nobody" have no standing, so their view must carry no neighbours but still
    // the full top and player count.
    SCOPED_TRACE(player);
    const board::BoardView view = store_->view("all", 7, player, 5);
    EXPECT_EQ(view.players, 14);
    EXPECT_EQ(view.top, store_->top("all", 7));
    EXPECT_EQ(view.me, store_->standing("all", player));
    EXPECT_EQ(view.around,
              view.me ? store_->around("all", player, 5) : std::vector<board::BoardEntry>{});
  }
}

TEST_P(BoardStoreContract, AReadNamesEachPlayerByTheirLatestName) {
  store_->add_player({"p", "hash-p", "Old"});
  store_->add_player({"q", "hash-q", "Kept"});
  ASSERT_TRUE(score("p", 5));
  ASSERT_TRUE(score("q", 3));
  // Renamed after scoring, so a name copied into the board at that time would show up as "Old".
  store_->rename_player("p", "New");
  if (redis_) {
    // A player made before the board kept all names together is named from their own key.
    const std::string address = redis_->address();
    (void)redis_cli(std::stoi(address.substr(address.rfind(':') + 1)), "HDEL {zb}:names q");
  }
  const board::BoardView view = store_->view("all", 10, "q", 5);
  // With two players both lists hold the same entries: p with 5 first, then q with 3.
  for (const std::vector<board::BoardEntry>* list : {&view.top, &view.around}) {
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(list->at(0).name, "New");
    EXPECT_EQ(list->at(1).name, "Kept");
  }
}

TEST_P(BoardStoreContract, ARunIsSpentOnceAndFinishedOnce) {
  store_->add_player({"p", "hash-p", "Name"});
  store_->add_run({"r1", "p", 5, {}, "", 0, false});
  EXPECT_TRUE(store_->finish_run("r1", 9, std::string(64, 'a'), 4));
  // A second finish is refused and must not overwrite the first, whose time 9 and points 4 are
  // read back below. r2 was never added, so it is refused too.
  EXPECT_FALSE(store_->finish_run("r1", 10, std::string(64, 'b'), 5));
  EXPECT_FALSE(store_->finish_run("r2", 10, std::string(64, 'b'), 5));
  const std::optional<board::RunRecord> run = store_->run("r1");
  ASSERT_TRUE(run);
  EXPECT_EQ(run->finished_ms, 9);
  EXPECT_EQ(run->finish_points, 4);
  // Finishing does not spend the run; recording its score does. The later 8 would raise the best,
  // yet it is refused and the best stays 4.
  EXPECT_TRUE(store_->record_score("r1", "p", 4, {"all", "day:2025-12-25"}));
  EXPECT_FALSE(store_->record_score("r1", "p", 8, {"all"}));
  EXPECT_FALSE(store_->spend_run("r1"));
  EXPECT_EQ(store_->standing("all", "p")->score, 4);
  // One board for each name the single accepted score was recorded under.
  EXPECT_EQ(store_->board_sizes().size(), 2u);
}

TEST_P(BoardStoreContract, EachBestNamesTheRunThatSetIt) {
  store_->add_player({"p", "hash-p", "Name"});
  store_->add_run({"r1", "p", 1000, {}, "", 0, false});
  store_->add_run({"r2", "p", 2000, {}, "", 0, false});
  store_->add_run({"r3", "p", 3000, {}, "", 0, false});
  ASSERT_TRUE(store_->record_score("r1", "p", 5, {"all", "day:x"}));
  ASSERT_TRUE(store_->record_score("r2", "p", 5, {"all", "day:x"}));  // a tie keeps the first
  // Recorded on "all" only, so "day:x" still names r1 there, while "all" moves on to r3.
  ASSERT_TRUE(store_->record_score("r3", "p", 8, {"all"}));
  const struct {
    const char* board;
    const char* run;
    // The start time given to add_run, which the entry must carry along with the run id.
    std::int64_t played_ms;
  } cases[] = {{"all", "r3", 3000}, {"day:x", "r1", 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.board);
    const std::vector<board::BoardEntry> top = store_->top(c.board, 10);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].run_id, c.run);
    EXPECT_EQ(top[0].played_ms, c.played_ms);
    EXPECT_EQ(store_->around(c.board, "p", 5).at(0).run_id, c.run);
  }
}

TEST_P(BoardStoreContract, RecordingsComeBackByteForByteUntilDropped) {
  // The explicit length carries the text past its inner zero byte; without it the string would end
  // after "ZREC". Twenty also takes in the literal's closing zero, so the recording ends in a zero
  // byte as well.
  const std::string bytes("ZREC\0\xff\x01 a recording", 20);
  store_->keep_recording("r1", bytes);
  store_->keep_recording("r2", "other");
  EXPECT_EQ(store_->recording("r1"), bytes);
  // Compared as a vector, so both engines must list r1 before r2.
  EXPECT_EQ(store_->kept_recordings(), (std::vector<std::string>{"r1", "r2"}));
  store_->drop_recording("r1");
  EXPECT_FALSE(store_->recording("r1"));
  EXPECT_EQ(store_->kept_recordings(), (std::vector<std::string>{"r2"}));
}

TEST_P(BoardStoreContract, ADeletedPlayerLeavesNothingBehind) {
  // The id is part of the token, name, run ids and recordings written below, so one search for it
  // can find a leftover of any of them.
  const std::string gone = "aaaa1111aaaa1111";
  const std::string stays = "bbbb2222bbbb2222";
  for (const std::string& id : {gone, stays}) {
    store_->add_player({id, "token-of-" + id, "Name of " + id});
    for (const char* n : {"1", "2"}) {
      const std::string run = id + "-run-" + n;
      store_->add_run({run, id, 1000, {}, "", 0, false});
      ASSERT_TRUE(store_->finish_run(run, 2000, std::string(64, 'c'), 3));
      // Run 1 scores 1 and run 2 scores 2, so deletion has to clear a run that holds the best and
      // one that no longer does.
      ASSERT_TRUE(store_->record_score(run, id, n[0] - '0', {"all", "day:x", "week:y"}));
      store_->keep_recording(run, "bytes of " + run);
    }
  }
  store_->delete_player(gone);
  EXPECT_FALSE(store_->player_by_token("token-of-" + gone));
  EXPECT_FALSE(store_->run(gone + "-run-1"));
  EXPECT_FALSE(store_->recording(gone + "-run-2"));
  for (const char* b : {"all", "day:x", "week:y"}) {
    SCOPED_TRACE(b);
    EXPECT_FALSE(store_->standing(b, gone));
    EXPECT_EQ(store_->board_size(b), 1);
    EXPECT_EQ(store_->top(b, 10).size(), 1u);
    EXPECT_EQ(store_->standing(b, stays)->rank, 1);
  }
  const std::string stored = everything_stored();
  EXPECT_EQ(stored.find(gone), std::string::npos) << stored;
  EXPECT_EQ(stored.find("Name of " + gone), std::string::npos);
  // Shows that the search text was really read: an empty one would pass both checks above.
  EXPECT_NE(stored.find(stays), std::string::npos);
  EXPECT_TRUE(store_->recording(stays + "-run-1"));
}

// The parameter doubles as the test name's suffix, so a new engine's name may hold only letters,
// digits and underscores, and needs its own branch in SetUp.
INSTANTIATE_TEST_SUITE_P(Engines, BoardStoreContract, ::testing::Values("sqlite", "redis"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace zintra::test
