// What the settings file costs the game: the game-over screen's use on every frame, a real
// durable store, and parsing the largest file we accept.
#include <benchmark/benchmark.h>

#include <string>

#include "backends/posix/file_storage.h"
#include "diagnostics/standard_error_log.h"
#include "services/ini_document.h"
#include "services/settings_file.h"
#include "tests/support/memory_storage.h"
#include "tests/support/scratch_dir.h"

namespace zintra {
namespace {

// open, read the best, write the same best back (the frames after a new best), close.
void BM_GameOverFrameUnchanged(benchmark::State& state) {
  test::MemoryStorage storage;
  storage.files["saves.ini"] = "[saves]\nbest_score = 57\npoints = 57\nsound = 1\n";
  StandardErrorLog problems;
  SettingsFile settings(storage, problems);
  for (auto _ : state) {
    settings.open("saves.ini");
    const double best = settings.read(saved::best_score);
    settings.write(saved::best_score, best);
    settings.close();
    benchmark::DoNotOptimize(best);
  }
  state.counters["storage_calls"] = storage.calls();
}
BENCHMARK(BM_GameOverFrameUnchanged);

// A new value every time, stored through temp file, fsync, rename and directory fsync, in a
// folder under TMPDIR (or /tmp): point TMPDIR at the disk to measure.
void BM_DurableStore(benchmark::State& state) {
  test::ScratchDir dir;
  FileStorage storage(dir.path());
  StandardErrorLog problems;
  SettingsFile settings(storage, problems);
  double best = 0;
  for (auto _ : state) {
    settings.open("saves.ini");
    settings.write(saved::best_score, ++best);
    settings.close();
  }
}
BENCHMARK(BM_DurableStore)->Unit(benchmark::kMicrosecond);

void BM_ParseLargestAcceptedFile(benchmark::State& state) {
  std::string text = "[saves]\nbest_score = 1\n";
  for (int key = 0; text.size() + 32 <= IniDocument::max_text_size; ++key) {
    text += "key" + std::to_string(key) + " = " + std::to_string(key * 7) + "\n";
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(IniDocument::parse(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLargestAcceptedFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zintra
