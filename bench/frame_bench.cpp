// The cost of one game-screen frame (every phase, headless drawing) as the trail of spent
// circuits grows: circuits are never removed during a run.
#include <benchmark/benchmark.h>

#include "bench/bench_files.h"
#include "content/game_state.h"
#include "play/circuit.h"
#include "tools/headless/headless_session.h"

namespace {

using namespace zintra;

const GameFiles& files() {
  return bench::game_files();
}

// Spent circuits on a grid around the spark, as a long run leaves them.
void lay_trail(HeadlessSession& session, int count) {
  Context& context = session.runtime().context();
  for (int i = 0; i < count; ++i) {
    const double x = 360 + (i % 100 - 50) * 45.0;
    const double y = 640 + (i / 100 + 3) * 45.0;
    Circuit& spent = context.create<Circuit>(x, y);
    spent.hasCharged = 1;
    spent.give_score = 1;
    spent.sprite = small_sprite(1 + i % 8);
  }
}

// The trail as it lies in a long run: the dots' pop-up (one second) is over.
void GameFrame(benchmark::State& state) {
  SessionOptions options;
  options.first = ScreenId::game;
  HeadlessSession session(files(), options);
  session.run_frames(2);
  lay_trail(session, static_cast<int>(state.range(0)));
  session.run_frames(62);
  for (auto _ : state)
    session.run_frame();
  state.SetComplexityN(state.range(0));
  state.counters["entities"] = static_cast<double>(session.scene().size());
}
// Goals: 10,000 spent circuits under 50 us a frame, 100,000 under 100 us.
BENCHMARK(GameFrame)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

// A whole run of autoplay from the start, for the cost of play as it really goes.
void AutoplayFrames(benchmark::State& state) {
  for (auto _ : state) {
    SessionOptions options;
    options.first = ScreenId::game;
    HeadlessSession session(files(), options);
    session.set_autoplay(true);
    session.run_frames(static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(session.game().game_state().points);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AutoplayFrames)->Arg(6000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
