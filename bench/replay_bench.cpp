// The memory a replay takes, against the recording's length: an autoplay launch of 100 thousand
// and of 1 million frames, recorded in memory first, then replayed from its bytes. peak_heap_MB
// is the most the heap held above what it held before the replay began (the recording's bytes
// are already there). The game itself grows as it plays (caught circuits stay on the field), so
// Play runs the same launch without a replay: the difference is the replay's own, and it should
// not grow with the frames.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <map>
#include <new>
#include <string>

#include "bench/bench_files.h"
#include "diagnostics/launch_recorder.h"
#include "diagnostics/launch_replay.h"
#include "diagnostics/recording_reader.h"
#include "diagnostics/string_source.h"
#include "tools/headless/headless_session.h"
#include "tools/headless/replay_storage.h"

namespace {

// The heap's use, counted by this program's own operator new and delete.
std::size_t heap_now = 0;
std::size_t heap_peak = 0;
constexpr std::size_t size_room = alignof(std::max_align_t);

}  // namespace

void* operator new(std::size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + size_room));
  if (block == nullptr) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(block) = size;
  heap_now += size;
  if (heap_now > heap_peak) heap_peak = heap_now;
  return block + size_room;
}

void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  auto* block = static_cast<unsigned char*>(p) - size_room;
  heap_now -= *reinterpret_cast<std::size_t*>(block);
  std::free(block);
}

void operator delete(void* p, std::size_t) noexcept {
  operator delete(p);
}

namespace {

using namespace zintra;

const std::string& autoplay_recording(int frames) {
  static std::map<int, std::string> made;
  std::string& bytes = made[frames];
  if (!bytes.empty()) return bytes;
  LaunchRecorder recorder(ScreenId::game);
  SessionOptions options;
  options.first = ScreenId::game;
  options.tap = &recorder;
  HeadlessSession session(bench::game_files(), options);
  session.set_autoplay(true);
  session.run_frames(frames);
  bytes = recorder.recording();
  return bytes;
}

void Replay(benchmark::State& state) {
  const int frames = static_cast<int>(state.range(0));
  const std::string& bytes = autoplay_recording(frames);
  std::size_t peak = 0;
  std::uint64_t played = 0;
  for (auto _ : state) {
    const std::size_t before = heap_now;
    heap_peak = heap_now;
    {
      StringSource source(bytes);
      RecordingReader reader(source);
      if (!reader.read_header()) state.SkipWithError(reader.error().c_str());
      LaunchReplay replay(reader);
      std::ostringstream ignored;
      ReplayStorage storage(nullptr, ignored);
      SessionOptions options;
      options.first = reader.header().first;
      options.storage = &storage;
      options.tap = &replay;
      HeadlessSession session(bench::game_files(), options);
      while (replay.playing()) {
        session.run_frame();
        // The back end's call log is for tests; a long replay would only grow it.
        if (replay.frames_played() % 4096 == 0) (void)session.device().log.take();
      }
      if (replay.mismatch()) state.SkipWithError(replay.mismatch()->what.c_str());
      if (replay.stopped_short()) state.SkipWithError(reader.error().c_str());
      played = replay.frames_played();
    }
    peak = heap_peak - before;
  }
  state.SetItemsProcessed(state.iterations() * frames);
  state.counters["frames"] = static_cast<double>(played);
  state.counters["recording_MB"] = static_cast<double>(bytes.size()) / 1e6;
  state.counters["peak_heap_MB"] = static_cast<double>(peak) / 1e6;
}
BENCHMARK(Replay)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kSecond)->Iterations(1);

void Play(benchmark::State& state) {
  const int frames = static_cast<int>(state.range(0));
  std::size_t peak = 0;
  for (auto _ : state) {
    const std::size_t before = heap_now;
    heap_peak = heap_now;
    {
      SessionOptions options;
      options.first = ScreenId::game;
      HeadlessSession session(bench::game_files(), options);
      session.set_autoplay(true);
      for (int i = 1; i <= frames; ++i) {
        session.run_frame();
        if (i % 4096 == 0) (void)session.device().log.take();
      }
    }
    peak = heap_peak - before;
  }
  state.SetItemsProcessed(state.iterations() * frames);
  state.counters["peak_heap_MB"] = static_cast<double>(peak) / 1e6;
}
BENCHMARK(Play)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
