// The store's space for the recordings the board keeps to be watched, with 100 thousand players
// on each current board (today, this week, all time): the bytes a kept run takes, and the most
// it all comes to. The runs in a top 100 of any board are kept, so at most 300 at once: 100
// bests set in earlier weeks (on the all-time board only), 100 earlier this week (this week's
// and all time's) and 100 today (on all three), each board's top 100 its own. Then 300 more, set
// higher, push every one of those out: the kept runs stay 300 and the store's space stays put.
// Each run is a browser launch (the start menu, one run of 30 s or 3 min, its game over).
// Space: the SQLite file once its log is folded in; Redis's used_memory (INFO memory); the same
// posts on a store that keeps no recording are taken off, so what is left is the recordings'.
#include <benchmark/benchmark.h>
#include <hiredis/hiredis.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>

#include "bench/board_runs.h"
#include "board/recording_keeper.h"
#include "board/redis_store.h"
#include "board/sqlite_store.h"
#include "tests/board/server_process.h"

namespace {

using namespace zintra;

constexpr int players = 100'000;
constexpr int places = 100;
const std::vector<std::string> boards{"day:2027-01-03", "week:2027-W53", "all"};

template <typename Store>
void fill(Store& store) {
  std::vector<board::PlayerRecord> records(players);
  std::vector<std::int64_t> scores(players);
  std::mt19937 random(7);
  for (const std::string& b : boards) {
    for (int i = 0; i < players; ++i) {
      char id[17];
      std::snprintf(id, sizeof id, "%016x", i);
      records[i] = {id, std::string("t") + id, "Amber Otter 42"};
      scores[i] = static_cast<std::int64_t>(random() % 200);  // many ties, as real boards have
    }
    store.add_scores_in_bulk(b, records, scores);
  }
}

// One accepted run by a new player, onto `run_boards`, as the board service keeps it.
void post(board::BoardStore& store, board::RecordingKeeper& keeper, const std::string& recording,
          int number, std::int64_t score, const std::vector<std::string>& run_boards) {
  char player[16];
  char run[16];
  std::snprintf(player, sizeof player, "p%d", number);
  std::snprintf(run, sizeof run, "r%d", number);
  store.add_player({player, std::string("t") + player, "Coral Heron 7"});
  store.add_run({run, player, 1'767'400'000'000, 1'767'400'180'000, std::string(64, 'd'), 0});
  if (!store.record_score(run, player, score, run_boards)) throw std::runtime_error("spent");
  keeper.accepted(run, recording, run_boards, boards);
}

// 100 bests a board for each of the three, the all-time board's the highest.
void post_tiers(board::BoardStore& store, board::RecordingKeeper& keeper,
                const std::string& recording, int first_number, std::int64_t base) {
  const std::vector<std::vector<std::string>> tiers{
      {boards[2]}, {boards[1], boards[2]}, {boards[0], boards[1], boards[2]}};
  int number = first_number;
  for (std::size_t t = 0; t < tiers.size(); ++t) {
    for (int i = 0; i < places; ++i) {
      post(store, keeper, recording, number++, base + 30'000 / (1 << t) + i, tiers[t]);
    }
  }
}

struct Space {
  double before = 0, kept = 0, churned = 0;
  std::size_t kept_runs = 0, churned_runs = 0;
};

// watched: the top places kept (0: none, for the space the same posts take without them).
template <typename Measure>
Space measure_space(board::BoardStore& store, int watched, const std::string& recording,
                    Measure size) {
  board::RecordingKeeper keeper(store, watched);
  Space out;
  out.before = size();
  post_tiers(store, keeper, recording, 0, 0);
  out.kept_runs = keeper.kept().size();
  out.kept = size();
  post_tiers(store, keeper, recording, 1000, 100'000);
  out.churned_runs = keeper.kept().size();
  out.churned = size();
  return out;
}

const std::string& recording_of(int seconds) {
  static std::map<int, std::string> made;
  std::string& bytes = made[seconds];
  if (bytes.empty()) bytes = bench::record_bench_run(seconds, std::string(32, 'a')).bytes;
  return bytes;
}

// The recordings' own space: what the posts took with them kept, less what they took without.
void report(benchmark::State& state, const Space& with, const Space& without,
            const std::string& recording) {
  const double kept = (with.kept - with.before) - (without.kept - without.before);
  const double churned = (with.churned - with.before) - (without.churned - without.before);
  state.counters["recording_KB"] = static_cast<double>(recording.size()) / 1e3;
  state.counters["store_MB_before"] = with.before / 1e6;
  state.counters["kept_runs"] = static_cast<double>(with.kept_runs);
  state.counters["KB_per_kept_run"] = kept / static_cast<double>(with.kept_runs) / 1e3;
  state.counters["kept_MB"] = kept / 1e6;
  state.counters["kept_runs_after_300_more"] = static_cast<double>(with.churned_runs);
  state.counters["kept_MB_after_300_more"] = churned / 1e6;
}

double sqlite_file_bytes(const std::string& path) {
  // The store writes through a log: fold it into the file first.
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK)
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return static_cast<double>(std::filesystem::file_size(path));
}

// Arg: the run's seconds.
void SqliteKeptRecordings(benchmark::State& state) {
  const std::string& recording = recording_of(static_cast<int>(state.range(0)));
  const auto space = [&recording](int watched) {
    const test::ScratchDir dir;
    const std::string path = dir.path_of("board.db");
    board::SqliteStore store(path);
    fill(store);
    return measure_space(store, watched, recording, [&] { return sqlite_file_bytes(path); });
  };
  for (auto _ : state)
    report(state, space(places), space(0), recording);
}
BENCHMARK(SqliteKeptRecordings)->Arg(30)->Arg(180)->Unit(benchmark::kSecond)->Iterations(1);

double redis_used_memory(int port) {
  redisContext* redis = redisConnect("127.0.0.1", port);
  auto* reply = static_cast<redisReply*>(redisCommand(redis, "INFO memory"));
  double used = 0;
  if (reply != nullptr && reply->type == REDIS_REPLY_STRING) {
    const std::string info(reply->str, reply->len);
    const std::size_t at = info.find("used_memory:");
    if (at != std::string::npos) used = std::stod(info.substr(at + 12));
  }
  freeReplyObject(reply);
  redisFree(redis);
  return used;
}

void RedisKeptRecordings(benchmark::State& state) {
  const std::string& recording = recording_of(static_cast<int>(state.range(0)));
  const auto space = [&recording](int watched) {
    const test::RedisServer server;
    const std::string address = server.address();
    const int port = std::stoi(address.substr(address.rfind(':') + 1));
    board::RedisStore store("127.0.0.1", port);
    fill(store);
    return measure_space(store, watched, recording, [&] { return redis_used_memory(port); });
  };
  for (auto _ : state)
    report(state, space(places), space(0), recording);
}
BENCHMARK(RedisKeptRecordings)->Arg(30)->Arg(180)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
