// The cost per frame of recording a launch, and a recording's size per minute of play: a run
// of autoplay with and without a LaunchRecorder in front of the headless back end.
#include <benchmark/benchmark.h>

#include "bench/bench_files.h"
#include "diagnostics/launch_recorder.h"
#include "tools/headless/headless_session.h"

namespace {

using namespace zintra;

const GameFiles& files() {
  return bench::game_files();
}

constexpr int frames = 3600;  // a minute at 60 frames a second

// A browser's frame times, in steps of 100 microseconds.
std::int64_t frame_time(std::uint64_t& state) {
  state = state * 6364136223846793005u + 1442695040888963407u;
  return 16600 + 100 * static_cast<std::int64_t>(state >> 62);
}

void play(benchmark::State& state, bool record) {
  double bytes = 0;
  for (auto _ : state) {
    LaunchRecorder recorder(ScreenId::game);
    SessionOptions options;
    options.first = ScreenId::game;
    if (record) options.tap = &recorder;
    HeadlessSession session(files(), options);
    session.set_autoplay(true);
    std::uint64_t jitter = 3;
    for (int i = 0; i < frames; ++i)
      session.run_frame(frame_time(jitter));
    if (record) bytes = static_cast<double>(recorder.recording().size());
  }
  state.SetItemsProcessed(state.iterations() * frames);
  if (record) state.counters["bytes_per_minute"] = bytes;
}

void PlainMinute(benchmark::State& state) {
  play(state, false);
}
void RecordedMinute(benchmark::State& state) {
  play(state, true);
}
BENCHMARK(PlainMinute)->Unit(benchmark::kMillisecond);
BENCHMARK(RecordedMinute)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
