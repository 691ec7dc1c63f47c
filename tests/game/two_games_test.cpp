// Each game owns its state: two games in one process, run frame by frame in turn, each print
// exactly what it prints alone.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/game_session.h"
#include "tools/headless/session_dump.h"

namespace zintra::test {
namespace {

constexpr int frames_per_game = 1500;  // several runs of autoplay, misses and retries among them

SessionOptions options(std::uint64_t seed, MemoryStorage& storage) {
  SessionOptions options;
  options.seed = seed;
  options.first = ScreenId::game;
  options.storage = &storage;
  return options;
}

std::vector<std::string> dumps_alone(std::uint64_t seed) {
  MemoryStorage storage;
  HeadlessSession session(game_files(), options(seed, storage));
  session.set_autoplay(true);
  std::vector<std::string> dumps;
  for (int i = 0; i < frames_per_game; ++i) {
    session.run_frame();
    dumps.push_back(dump_state(session).dump());
  }
  return dumps;
}

TEST(TwoGames, InterleavedFrameByFramePrintWhatEachPrintsAlone) {
  const std::vector<std::string> alone_a = dumps_alone(11);
  const std::vector<std::string> alone_b = dumps_alone(29);
  ASSERT_NE(alone_a.back(), alone_b.back());

  MemoryStorage storage_a;
  MemoryStorage storage_b;
  HeadlessSession a(game_files(), options(11, storage_a));
  HeadlessSession b(game_files(), options(29, storage_b));
  a.set_autoplay(true);
  b.set_autoplay(true);
  for (int i = 0; i < frames_per_game; ++i) {
    a.run_frame();
    b.run_frame();
    ASSERT_EQ(dump_state(a).dump(), alone_a[i]) << "game a, frame " << i;
    ASSERT_EQ(dump_state(b).dump(), alone_b[i]) << "game b, frame " << i;
  }
}

}  // namespace
}  // namespace zintra::test
