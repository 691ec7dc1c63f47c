// Soak: 100,000 frames of autoplay, run after run. Every heap byte is counted, so the test
// can tell the trail of dots (which a run keeps) from a leak (which would pile up across runs).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <vector>

#include "content/game_state.h"
#include "play/circuit.h"
#include "tools/headless/headless_session.h"

namespace {

std::size_t live_bytes = 0;

// Each block carries its size in front, so a delete knows what it gives back.
constexpr std::size_t header = alignof(std::max_align_t);

void* counted_allocation(std::size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + header));
  if (block == nullptr) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(block) = size;
  live_bytes += size;
  return block + header;
}

void counted_release(void* pointer) {
  if (pointer == nullptr) return;
  auto* block = static_cast<unsigned char*>(pointer) - header;
  live_bytes -= *reinterpret_cast<std::size_t*>(block);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  return counted_allocation(size);
}
void* operator new[](std::size_t size) {
  return counted_allocation(size);
}
void operator delete(void* pointer) noexcept {
  counted_release(pointer);
}
void operator delete[](void* pointer) noexcept {
  counted_release(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
  counted_release(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
  counted_release(pointer);
}

int main() {
  using namespace zintra;
  const Result<GameFiles> files = load_asset_folder(source_asset_dir());
  if (!files) {
    std::cerr << files.error() << '\n';
    return 1;
  }
  SessionOptions options;
  options.first = ScreenId::game;
  HeadlessSession session(*files, options);
  const GameState& game_state = session.game().game_state();
  session.set_autoplay(true);

  constexpr int total_frames = 100'000;
  constexpr int run_length = 10'000;  // autoplay rarely misses: each run ends with a wild launch
  std::vector<std::size_t> at_run_start;
  std::size_t worst_per_circuit = 0;
  int runs = 0;
  double best = 0;
  const auto circuits_on_field = [&] {
    std::size_t circuits = 0;
    session.scene().for_each<Circuit>([&](Circuit&) { ++circuits; });
    return circuits;
  };
  // Drained as a driver would, so the platform's record of calls does not pile up.
  const auto run_frame = [&] {
    session.run_frame();
    static_cast<void>(session.device().log.take());
  };
  for (int frame = 0; frame < total_frames;) {
    ++runs;
    run_frame();
    ++frame;
    at_run_start.push_back(live_bytes);
    session.set_autoplay(true);
    for (int i = 0; i < run_length && session.screen() == ScreenId::game; ++i, ++frame) {
      run_frame();
    }
    best = std::max(best, game_state.points);
    if (session.screen() == ScreenId::game && game_state.points > 0) {
      // What the run holds beyond its start, for each circuit of its trail.
      const std::size_t grown = live_bytes - at_run_start.back();
      worst_per_circuit = std::max(worst_per_circuit, grown / circuits_on_field());
    }
    session.set_autoplay(false);
    if (game_state.move == 0) session.press_anywhere();
    for (int i = 0; i < 600 && session.screen() == ScreenId::game; ++i, ++frame) {
      run_frame();
    }
    session.runtime().context().go_to(ScreenId::game);
  }
  const auto [low, high] = std::minmax_element(at_run_start.begin(), at_run_start.end());
  std::printf("soak: %d frames, %d runs, best run %.0f points\n", total_frames, runs, best);
  std::printf("soak: heap at run starts %zu to %zu bytes; at most %zu bytes per circuit\n", *low,
              *high, worst_per_circuit);
  // A run's start holds the same entities every time: any growth there is a leak.
  const bool flat = *high - *low < 64 * 1024;
  const bool trail_only = worst_per_circuit < 4096;
  if (!flat || !trail_only || runs < 2) {
    std::printf("soak: FAILED (%s)\n", !flat      ? "heap grows across runs"
                                       : runs < 2 ? "too few runs to compare"
                                                  : "a run grows faster than its trail");
    return 1;
  }
  std::printf("1 passed, 0 failed\n");
  return 0;
}
