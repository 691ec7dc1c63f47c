// The board's verification: replays per second of a three-minute browser run on one core, and
// the process's peak memory while it replays.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "bench/board_runs.h"
#include "board/run_replay.h"

namespace {

using namespace zintra;

// The system keeps this as a high-water mark for the whole process, so it never falls when memory
// is freed.
double peak_megabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void VerifyThreeMinuteRun(benchmark::State& state) {
  static const bench::BenchRun run = bench::record_bench_run(180, std::string(32, 'a'));
  // Taken after the run has been recorded, so only a replay that needs more than the recording did
  // raises the later figure.
  const double before = peak_megabytes();
  board::ReplayOutcome outcome;
  for (auto _ : state) {
    outcome = board::replay_recording(bench::game_files(), run.bytes, board::ReplayLimits{});
    benchmark::DoNotOptimize(outcome);
  }
  // A rejected replay may stop early and look fast, so the benchmark reports an error instead of a
  // rate. Only the last iteration's outcome is checked; each replays the same bytes.
  if (outcome.finding.reason != board::Reason::ok || outcome.runs.empty()) {
    state.SkipWithError(outcome.finding.detail.c_str());
    return;
  }
  // kIsRate divides the count by the measured time: 10 replays in 5 seconds give 2.
  state.counters["runs_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["recording_KB"] = static_cast<double>(run.bytes.size()) / 1024.0;
  state.counters["frames"] = static_cast<double>(outcome.frames);
  state.counters["points"] = outcome.runs.back().points;
  state.counters["peak_MB_before"] = before;
  state.counters["peak_MB"] = peak_megabytes();
}
BENCHMARK(VerifyThreeMinuteRun)->Unit(benchmark::kMillisecond)->MinTime(5);

}  // namespace

BENCHMARK_MAIN();
