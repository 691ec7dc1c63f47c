// Watching a board run from a 10-minute browser launch (bench/watch_launch.txt: the menu, then
// twelve runs with a retry after each, about 36 thousand frames). Open is the watch's start:
// the whole launch replayed once to check it, then the launch up to the watched run; SeekToEnd
// replays from the first frame to the last, as the scrubber dragged to its end does; SeekBack
// replays from the start to the watched run's first frame, as a seek backwards does.
// per_frame is the CPU time of a frame replayed unseen.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "bench/bench_files.h"
#include "diagnostics/game_content_hash.h"
#include "diagnostics/launch_recorder.h"
#include "diagnostics/run_watch.h"
#include "tests/support/memory_storage.h"
#include "tools/headless/headless_session.h"
#include "tools/headless/script_runner.h"

namespace {

using namespace zintra;

constexpr const char* last_run = "run-12";

// The launch as zintra-headless --os web --display 1170x2532 --record records it.
const std::string& launch() {
  static const std::string bytes = [] {
    const GameFiles& files = bench::game_files();
    LaunchRecorder recorder(ScreenId::loading_screen,
                            game_content_hash(files.manifest, files.deployment));
    SessionOptions options;
    options.shares_on_web = true;
    options.display = {1170, 2532};
    options.tap = &recorder;
    HeadlessSession session(files, options);
    std::ostringstream out;
    ScriptRunner runner(session, out);
    runner.record_marks_into(&recorder);
    std::ifstream script(ZINTRA_WATCH_LAUNCH);
    for (std::string line; std::getline(script, line);) {
      if (const Result<void> ran = runner.run(line); !ran) {
        std::cerr << ZINTRA_WATCH_LAUNCH << ": " << line << ": " << ran.error() << '\n';
        std::exit(1);
      }
    }
    return recorder.recording();
  }();
  return bytes;
}

// The screen a watch draws on: the headless back end's own parts, none of them logging its
// calls, as a browser's canvas keeps no log either.
struct Viewer {
  Viewer() : device(bench::game_files().manifest, storage, PlatformKind::desktop, 7) {
    device.display.set_size({1170, 2532});
  }
  [[nodiscard]] Platform platform() {
    return {
        PlatformKind::desktop, device.canvas,   device.audio,    device.display, storage,
        device.services,       device.services, device.services, device.random,  device.problems};
  }
  test::MemoryStorage storage;
  HeadlessPlatform device;
};

bool usable(benchmark::State& state, const RunWatch& watch) {
  if (watch.problem().empty()) return true;
  state.SkipWithError(watch.problem().c_str());
  return false;
}

// frames: the frames an iteration replays.
void counters(benchmark::State& state, const RunWatch& watch, std::uint64_t frames) {
  state.counters["launch_frames"] = static_cast<double>(watch.last_frame());
  state.counters["recording_KB"] = static_cast<double>(launch().size()) / 1e3;
  state.counters["per_frame"] = benchmark::Counter(
      static_cast<double>(frames),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Arg: 0 watches the whole launch from its first frame, 1 the last run.
void Open(benchmark::State& state) {
  const GameFiles& files = bench::game_files();
  const std::string run_id = state.range(0) == 0 ? "" : last_run;
  (void)launch();  // recorded before the clock starts
  Viewer viewer;
  for (auto _ : state) {
    RunWatch watch(launch(), files.manifest, files.deployment, viewer.platform(), run_id);
    if (!usable(state, watch)) break;
    state.PauseTiming();
    counters(state, watch, watch.last_frame() + watch.first_frame());
    state.ResumeTiming();
  }
}
BENCHMARK(Open)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// Arg: as Open's.
void SeekToEnd(benchmark::State& state) {
  const GameFiles& files = bench::game_files();
  Viewer viewer;
  RunWatch watch(launch(), files.manifest, files.deployment, viewer.platform(),
                 state.range(0) == 0 ? "" : last_run);
  if (!usable(state, watch)) return;
  for (auto _ : state) {
    state.PauseTiming();
    watch.seek(watch.first_frame());
    state.ResumeTiming();
    watch.seek(watch.last_frame());
  }
  if (watch.frame() != watch.last_frame()) state.SkipWithError("the seek fell short");
  counters(state, watch, watch.last_frame() - watch.first_frame());
}
BENCHMARK(SeekToEnd)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void SeekBack(benchmark::State& state) {
  const GameFiles& files = bench::game_files();
  Viewer viewer;
  RunWatch watch(launch(), files.manifest, files.deployment, viewer.platform(), last_run);
  if (!usable(state, watch)) return;
  for (auto _ : state) {
    state.PauseTiming();
    watch.seek(watch.last_frame());
    state.ResumeTiming();
    watch.seek(watch.first_frame());
  }
  counters(state, watch, watch.first_frame());
}
BENCHMARK(SeekBack)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
