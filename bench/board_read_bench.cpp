// A board read (the top 100, then a player's rank with the five above and below) with a million
// players on the board, on each engine.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "board/redis_store.h"
#include "board/sqlite_store.h"
#include "tests/board/server_process.h"

namespace {

using namespace zintra;

constexpr int players = 1'000'000;
const std::string board_name = "all";

// The fixed seed gives both engines the same scores.
template <typename Store>
void fill(Store& store) {
  std::vector<board::PlayerRecord> records(players);
  std::vector<std::int64_t> scores(players);
  std::mt19937 random(7);
  for (int i = 0; i < players; ++i) {
    // Sixteen hexadecimal digits and the closing zero byte: player 255 is "00000000000000ff".
    // read_board builds its ids with the same format, so the players it looks up exist.
    char id[17];
    std::snprintf(id, sizeof id, "%016x", i);
    records[i] = {id, std::string("t") + id, "Amber Otter 42"};
    // With 200 possible scores for a million players, about 5,000 share each one.
    scores[i] = static_cast<std::int64_t>(random() % 200);  // many ties, as real boards have
  }
  store.add_scores_in_bulk(board_name, records, scores);
}

// One iteration is the whole page's worth of reads: the top, one random player's standing and the
// neighbours. The fixed seed asks both engines for the same sequence of players.
void read_board(benchmark::State& state, board::BoardStore& store) {
  std::mt19937 random(9);
  for (auto _ : state) {
    char id[17];
    std::snprintf(id, sizeof id, "%016x", static_cast<int>(random() % players));
    benchmark::DoNotOptimize(store.top(board_name, 100));
    benchmark::DoNotOptimize(store.standing(board_name, id));
    benchmark::DoNotOptimize(store.around(board_name, id, 5));
  }
  state.counters["players"] = static_cast<double>(store.board_size(board_name));
}

void SqliteBoardRead(benchmark::State& state) {
  // The library may call this function several times while it settles the iteration count; statics
  // make the costly fill happen once. The folder comes first so that it outlives the store inside
  // it.
  static const test::ScratchDir dir;
  static board::SqliteStore store(dir.path_of("board.db"));
  static const bool filled = (fill(store), true);
  benchmark::DoNotOptimize(filled);
  read_board(state, store);
}

void RedisBoardRead(benchmark::State& state) {
  // The server is declared before the store, so it is still running when the store is destroyed.
  static const test::RedisServer server;
  static const std::string address = server.address();
  static board::RedisStore store("127.0.0.1", std::stoi(address.substr(address.rfind(':') + 1)));
  static const bool filled = (fill(store), true);
  benchmark::DoNotOptimize(filled);
  read_board(state, store);
}

BENCHMARK(SqliteBoardRead)->Unit(benchmark::kMillisecond);
BENCHMARK(RedisBoardRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
