// Watching a recorded launch: every speed and every way of seeking ends in the state the launch
// ended in, the launch before the watched run is neither drawn nor heard, and a recording the
// game cannot play exactly as recorded is refused in a player's words before anything shows.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "diagnostics/game_content_hash.h"
#include "diagnostics/launch_recorder.h"
#include "diagnostics/run_watch.h"
#include "diagnostics/state_checksum.h"
#include "tests/support/game_session.h"
#include "tools/headless/script_runner.h"

namespace zintra::test {
namespace {

// Two runs, each named by a run mark as the page names them, the second after a retry.
const std::string two_runs = R"(
run_until start_menu 600
frames 70
tap_entity play
run_until game 60
autoplay on
frames 500
autoplay off
frames 60
tap 10 10
run_until gameover 400
mark_run first
mark_run first:1766664000123:p:0123456789abcdef
frames 120
tap_entity retry
run_until game 40
autoplay on
frames 300
autoplay off
frames 60
mark_run second
tap 10 10
run_until gameover 400
frames 90
)";

struct Recorded {
  std::string bytes;
  std::uint64_t final_checksum = 0;
  double final_points = 0;
};

// Plays the script in a live headless session with the recorder as its tap. The content hash is
// made from the same manifest and deployment that the tests give to RunWatch; a differing hash
// makes RunWatch refuse the recording as another version.
Recorded record(const std::string& script, Size display = {576, 1024}) {
  LaunchRecorder recorder(ScreenId::loading_screen,
                          game_content_hash(game_files().manifest, game_files().deployment));
  // The session is given pointers to the storage and the recorder, so both are declared before it
  // and outlive it.
  MemoryStorage storage;
  SessionOptions options;
  options.storage = &storage;
  options.tap = &recorder;
  options.display = display;
  HeadlessSession session(game_files(), options);
  std::ostringstream out;
  ScriptRunner runner(session, out);
  runner.record_marks_into(&recorder);
  std::istringstream lines(script);
  // The raw string opens with a line break, so the first line handed to the runner is empty and
  // run() has to accept it.
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(runner.run(line)) << line;
  }
  return {recorder.recording(), state_checksum(session.game()).overall,
          session.game().game_state().points};
}

// Recorded once, on the first call, and shared by the tests after that. It is const, so a test
// that needs altered bytes works on a copy.
const Recorded& launch() {
  static const Recorded recorded = record(two_runs);
  return recorded;
}

// What the viewer's screen and speakers were handed.
struct Viewer {
  Viewer() : device(game_files().manifest, storage, PlatformKind::desktop, 7) {}
  // Taking the log empties it, so the count covers only the calls since the last one. Tests call
  // this and drop the result to start from zero.
  [[nodiscard]] int sounds() {
    int n = 0;
    for (const auto& call : device.log.take()) {
      if (call["call"] == "sound_play") ++n;
    }
    return n;
  }
  // Must stay above device: members are built in the order of declaration, and the constructor
  // hands storage to device.
  MemoryStorage storage;
  HeadlessPlatform device;
};

// One step is about a sixtieth of a second (1,000,000 / 60 = 16,667 microseconds). The guard keeps
// a watch that never ends from hanging the test; the caller's check of the last frame then fails
// instead.
void play_to_end(RunWatch& watch, std::int64_t step_us = 16667) {
  for (int guard = 0; !watch.ended() && guard < 100'000; ++guard)
    (void)watch.advance(step_us);
}

TEST(RunWatch, EverySpeedAndSeekEndsWhereTheLaunchEnded) {
  struct Case {
    const char* name;
    int speed;
    bool seek_end_and_back;
  };
  for (const Case& c : {Case{"1x", 1, false}, Case{"2x", 2, false}, Case{"4x", 4, false},
                        Case{"seek to the end, back, and play", 2, true}}) {
    SCOPED_TRACE(c.name);
    Viewer viewer;
    RunWatch watch(launch().bytes, game_files().manifest, game_files().deployment,
                   viewer.device.platform());
    ASSERT_EQ(watch.problem(), "");
    watch.set_speed(c.speed);
    if (c.seek_end_and_back) {
      watch.seek(watch.last_frame());
      EXPECT_EQ(state_checksum(watch.game()).overall, launch().final_checksum);
      // Frame numbers count from the launch's start, so places in the run are given relative to
      // first_frame(). Going back has to restore the earlier state, since playing on from here
      // must reach the same checksum.
      watch.seek(watch.first_frame() + 40);
      EXPECT_EQ(watch.frame(), watch.first_frame() + 40);
    }
    play_to_end(watch);
    EXPECT_EQ(watch.frame(), watch.last_frame());
    EXPECT_EQ(state_checksum(watch.game()).overall, launch().final_checksum);
    EXPECT_EQ(watch.game().game_state().points, launch().final_points);
    // This holds at 4x as at 1x, so elapsed_us() measures recorded time and not how long the
    // viewer has watched.
    EXPECT_EQ(watch.elapsed_us(), watch.length_us());
    // Nothing of the watched launch reaches the viewer's saves.
    EXPECT_TRUE(viewer.storage.files.empty());
  }
}

TEST(RunWatch, StartsAtTheNamedRunAndPlaysTheLaunchBeforeItUnseenAndSilent) {
  Viewer viewer;
  RunWatch whole(launch().bytes, game_files().manifest, game_files().deployment,
                 viewer.device.platform());
  (void)viewer.sounds();
  RunWatch second(launch().bytes, game_files().manifest, game_files().deployment,
                  viewer.device.platform(), "second");
  ASSERT_EQ(second.problem(), "");
  EXPECT_EQ(second.game().screen(), ScreenId::game);
  // The script's fixed waits before the retry make 750 frames (70 + 500 + 60 + 120), and the
  // run_until lines add the rest.
  EXPECT_GT(second.first_frame(), 900u);
  EXPECT_LT(second.length_us(), whole.length_us());
  // The second watch has not been advanced yet, so a sound counted here would come from its
  // constructor, which plays the launch up to the run.
  EXPECT_EQ(viewer.sounds(), 0) << "the skipped launch was heard";
  EXPECT_EQ(second.game().game_state().points, 0);
  // Keeps gameover_frame() - 1 inside the run for the seek below. The gameover screen shows from
  // gameover_frame() itself, not from the frame before.
  ASSERT_GT(second.gameover_frame(), second.first_frame());
  second.seek(second.gameover_frame() - 1);
  EXPECT_EQ(second.game().screen(), ScreenId::game);
  second.seek(second.gameover_frame());
  EXPECT_EQ(second.game().screen(), ScreenId::gameover);

  RunWatch first(launch().bytes, game_files().manifest, game_files().deployment,
                 viewer.device.platform(), "first");
  EXPECT_LT(first.first_frame(), second.first_frame());
  RunWatch none(launch().bytes, game_files().manifest, game_files().deployment,
                viewer.device.platform(), "third");
  EXPECT_NE(none.problem(), "");
}

// Only the frame the viewer sees is drawn: one a step at any speed, and sound at 1x alone.
TEST(RunWatch, DrawsOneFrameAStepAndIsHeardAtOneTimesOnly) {
  Viewer viewer;
  RunWatch watch(launch().bytes, game_files().manifest, game_files().deployment,
                 viewer.device.platform(), "first");
  (void)watch.drew();
  // One watch runs through the three speeds and needs about 840 frames (120 + 240 + 480), so
  // shortening the first run in the script can make the counts fall short.
  for (int speed : {1, 2, 4}) {
    SCOPED_TRACE(speed);
    watch.set_speed(speed);
    (void)viewer.sounds();
    int played = 0;
    int drawn = 0;
    for (int step = 0; step < 120; ++step) {
      played += watch.advance(16667);
      drawn += watch.drew() ? 1 : 0;
    }
    // At 4x, 120 steps play about 480 frames, with 5 allowed either way because steps and recorded
    // frames need not line up; the drawn count stays near 120.
    EXPECT_NEAR(played, 120 * speed, speed + 1);
    EXPECT_NEAR(drawn, 120, 2);
    if (speed == 1) {
      EXPECT_GT(viewer.sounds(), 0);
    } else {
      EXPECT_EQ(viewer.sounds(), 0);
    }
  }
  watch.set_paused(true);
  EXPECT_EQ(watch.advance(16667), 0);
  EXPECT_FALSE(watch.drew());
}

// The port each frame was drawn into.
class PortCanvas final : public Canvas {
 public:
  void begin_frame(const View& view, Rgb) override { port = view; }
  void sprite(SpriteId, double, double, double, double, double, double) override {}
  void text(FontId, std::string_view, double, double, Rgb, double, HAlign, VAlign) override {}
  void lines(std::span<const Point>, Rgb, double) override {}
  void end_frame() override {}
  View port;
};

// A phone's tall screen watched on a wider one: centred, its shape kept, seeks and all.
TEST(RunWatch, FitsTheRecordedScreenIntoTheViewers) {
  const Recorded phone = record(two_runs, Size{390, 844});
  Viewer viewer;
  viewer.device.display.set_size(Size{600, 800});
  PortCanvas canvas;
  HeadlessPlatform& d = viewer.device;
  const Platform platform{PlatformKind::desktop,
                          canvas,
                          d.audio,
                          d.display,
                          viewer.storage,
                          d.services,
                          d.services,
                          d.services,
                          d.random,
                          d.problems};
  RunWatch watch(phone.bytes, game_files().manifest, game_files().deployment, platform, "first");
  ASSERT_EQ(watch.problem(), "");
  // The height limits the fit: 800 / 844 is about 0.948, less than 600 / 390. The picture is then
  // about 369.7 wide, leaving 115.2 on either side.
  const double scale = 800.0 / 844;
  // The later frame comes first, so the second seek goes backwards.
  for (const std::uint64_t frame : {watch.first_frame() + 150, watch.first_frame() + 20}) {
    SCOPED_TRACE(frame);
    watch.seek(frame);
    EXPECT_NEAR(canvas.port.port_x, (600 - 390 * scale) / 2, 0.01);
    EXPECT_NEAR(canvas.port.port_y, 0, 0.01);
    EXPECT_NEAR(canvas.port.port_width, 390 * scale, 0.01);
    EXPECT_NEAR(canvas.port.port_height, 800, 0.01);
  }
}

TEST(RunWatch, RefusesWhatItCannotPlayExactly) {
  const std::string& good = launch().bytes;
  struct Case {
    const char* name;
    std::string bytes;
    const char* words;
  };
  std::string other_version = good;
  other_version[6] = static_cast<char>(other_version[6] ^ 0x01);  // in the content hash
  std::string damaged = good;
  damaged[good.size() / 2] = static_cast<char>(damaged[good.size() / 2] ^ 0x5a);
  for (const Case& c : {Case{"not a recording", "hello", "damaged"},
                        Case{"another version", other_version, "another version"},
                        Case{"a changed byte", damaged, "damaged"}, Case{"empty", "", "damaged"}}) {
    SCOPED_TRACE(c.name);
    Viewer viewer;
    RunWatch watch(c.bytes, game_files().manifest, game_files().deployment,
                   viewer.device.platform());
    EXPECT_NE(watch.problem().find(c.words), std::string::npos) << watch.problem();
    // A refused watch counts as ended at once, so a loop like play_to_end() stops without taking a
    // step.
    EXPECT_TRUE(watch.ended());
    EXPECT_EQ(watch.advance(16667), 0);
    EXPECT_FALSE(watch.drew());
  }
}

}  // namespace
}  // namespace zintra::test
