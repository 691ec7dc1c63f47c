// A bounded loopback load on zintra-board for 30 seconds, each client playing runs in real time
// (start, board reads while the run lasts, then the submission) on each engine: 200 clients
// reading at a page's pace (every 100 ms), and 100 reading back to back, for the most reads a
// second. Throughput, the 50th and 99th percentile latency, and the errors (there should be
// none). Another build's server is measured the same way as bench_board_server.h says.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "bench/bench_board_server.h"
#include "bench/board_runs.h"
#include "tests/board/retagged_run.h"
#include "tests/board/server_process.h"

namespace {

using namespace zintra;
using Clock = std::chrono::steady_clock;

// Bounds when a new run may begin, not when the last one finishes.
constexpr auto duration = std::chrono::seconds(30);

// Shared by all the client threads of one load. The mutex guards the two vectors; the counters are
// atomic, so they change without it. load reads everything only after joining the threads.
struct Tally {
  std::mutex mutex;
  std::vector<double> reads_ms;
  std::vector<double> submissions_ms;
  std::atomic<int> errors{0};
  std::atomic<int> accepted{0};
};

// Sorts v in place and takes the rank rounded down: for 200 values and p = 0.99, 0.99 * 199 =
// 197.01, so index 197. An empty v gives 0.
double percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

struct Crowd {
  int clients;
  // The pause after each answer, so reads start this far apart plus the answer's own latency.
  std::chrono::milliseconds between_reads;
};

void client(int port, const bench::BenchRun& run, Clock::time_point end, Tally& tally,
            std::chrono::milliseconds delay, std::chrono::milliseconds between_reads) {
  // Spread over a second, as players arrive, not all in one burst at the listen queue.
  std::this_thread::sleep_for(delay);
  // httplib closes the connection after each request unless keep-alive is set, so the times below
  // include connecting.
  httplib::Client http("127.0.0.1", port);
  http.set_read_timeout(60);
  // The time is taken before the lock, so waiting for other clients' entries is not counted as
  // latency. Failed requests are recorded too.
  const auto timed = [&](auto request, std::vector<double>& into) {
    const auto start = Clock::now();
    httplib::Result r = request();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    const std::lock_guard lock(tally.mutex);
    into.push_back(ms);
    return r;
  };
  httplib::Result signed_in = http.Post("/v1/players", "", "application/json");
  if (!signed_in || signed_in->status != 201) {
    ++tally.errors;
    return;
  }
  const httplib::Headers auth{
      {"Authorization",
       "Bearer " + nlohmann::json::parse(signed_in->body)["token"].get<std::string>()}};
  // Checked only between runs: a client that has begun one plays it out and submits it, even past
  // the end.
  while (Clock::now() < end) {
    httplib::Result started = http.Post("/v1/runs", auth, "", "application/json");
    if (!started || started->status != 201) {
      ++tally.errors;
      continue;
    }
    // Counted from the server's answer. With 4 s recorded, game_us is 240 * 16,667 = 4,000,080
    // plus the frames up to the game over, and the loop waits 300 ms beyond that.
    const auto run_start = Clock::now();
    const std::string run_id = nlohmann::json::parse(started->body)["run_id"];
    // All clients share one recording, so each submission gets its own copy carrying the id just
    // issued.
    const std::string bytes = test::with_run_id(run.bytes, run_id);
    // The run is played in real time: the page reads boards meanwhile.
    while (Clock::now() - run_start < std::chrono::microseconds(run.game_us + 300'000)) {
      httplib::Result r =
          timed([&] { return http.Get("/v1/boards/all?limit=100", auth); }, tally.reads_ms);
      if (!r || r->status != 200) ++tally.errors;
      std::this_thread::sleep_for(between_reads);
    }
    httplib::Result r = timed(
        [&] {
          return http.Post(("/v1/submissions?run_id=" + run_id).c_str(), auth, bytes,
                           "application/octet-stream");
        },
        tally.submissions_ms);
    if (!r || r->status != 200) {
      // The increment returns the old count, so at most one thread prints, and only when no error
      // of any kind came before.
      if (tally.errors++ == 0) std::cerr << "first error: " << (r ? r->body : "no answer") << '\n';
    } else {
      ++tally.accepted;
    }
  }
}

void load(benchmark::State& state, bool redis, Crowd crowd) {
  // Static, so the run is recorded once and serves all the benchmarks; client puts in the real id.
  static const bench::BenchRun run = bench::record_bench_run(4, std::string(32, '0'));
  test::ScratchDir dir;
  std::unique_ptr<test::RedisServer> redis_server;
  std::string store = "sqlite:" + dir.path_of("board.db");
  if (redis) {
    redis_server = std::make_unique<test::RedisServer>();
    store = redis_server->address();
  }
  // Declared after the directory and the Redis server, so it is destroyed before the store it
  // uses.
  test::ChildProcess board;
  // Port 0 lets the system pick a free port. All clients come from one address, hence the huge
  // address limit.
  board.start(
      bench::board_bench_command({"--store", store, "--port", "0", "--threads", "256",
                                  "--rate-address", "100000000", "--rate-player", "100000",
                                  "--rate-sign-in", "100000", "--rate-submissions", "100000"}),
      dir.path_of("errors.txt"));
  const std::string listening = nlohmann::json::parse(board.read_line())["listening"];
  const int port = std::stoi(listening.substr(listening.rfind(':') + 1));
  Tally tally;
  for (auto _ : state) {
    const auto end = Clock::now() + duration;
    std::vector<std::thread> threads;
    // Of 200 clients, each starts 5 ms after the one before, the last at 995 ms; end is the same
    // for all.
    for (int i = 0; i < crowd.clients; ++i)
      threads.emplace_back(client, port, std::cref(run), end, std::ref(tally),
                           std::chrono::milliseconds(1000 * i / crowd.clients),
                           crowd.between_reads);
    for (std::thread& t : threads)
      t.join();
  }
  const double seconds = std::chrono::duration<double>(duration).count();
  // Sign-ins and run starts are left out, as they are not timed.
  const double requests = static_cast<double>(tally.reads_ms.size() + tally.submissions_ms.size());
  state.counters["requests_per_s"] = requests / seconds;
  state.counters["submissions_per_s"] = static_cast<double>(tally.submissions_ms.size()) / seconds;
  state.counters["read_p50_ms"] = percentile(tally.reads_ms, 0.50);
  state.counters["read_p99_ms"] = percentile(tally.reads_ms, 0.99);
  state.counters["submit_p50_ms"] = percentile(tally.submissions_ms, 0.50);
  state.counters["submit_p99_ms"] = percentile(tally.submissions_ms, 0.99);
  state.counters["accepted"] = tally.accepted.load();
  state.counters["errors"] = tally.errors.load();
  (void)board.stop(SIGTERM);
}

constexpr Crowd players{200, std::chrono::milliseconds(100)};
constexpr Crowd back_to_back{100, std::chrono::milliseconds(0)};

void SqliteLoad(benchmark::State& state) {
  load(state, false, players);
}
void RedisLoad(benchmark::State& state) {
  load(state, true, players);
}
void SqliteBackToBack(benchmark::State& state) {
  load(state, false, back_to_back);
}
void RedisBackToBack(benchmark::State& state) {
  load(state, true, back_to_back);
}
// Keep one iteration: the tally adds up across iterations, while the rates divide by a single
// duration. Real time is needed because the main thread mostly waits in join.
BENCHMARK(SqliteLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(RedisLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(SqliteBackToBack)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(RedisBackToBack)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
