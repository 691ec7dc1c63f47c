// A run is scored only when its replay and its timing hold: real browser-like recordings made
// by zintra-headless are accepted with their true points; each kind of forgery is refused with
// its own reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <future>
#include <thread>

#include "board/secrets.h"
#include "diagnostics/recording_reader.h"
#include "tests/board/board_harness.h"
#include "tests/board/web_run.h"

namespace zintra::test {
namespace {

constexpr std::int64_t day_ms = 24LL * 60 * 60 * 1000;

// What the page reports at game over: the true hash and points, nothing at all, the hash of other
// bytes, or one point too many.
enum class Finish { true_one, none, other_hash, other_points };
// What the server saw of the run as it played: nothing; progress reports through its play, or
// only in its first part; the page hidden and shown again around its pause.
enum class Witnessing { none, throughout, early, hidden_page };

// The defaults describe an honest run, so a row spells out its fields only as far as the last one
// it changes. A row that has to pass over tamper writes {}, which gives an empty function and not
// the default; the loop tests for that before calling it.
struct Case {
  const char* name;
  WebRun run;
  // The wall time the server sees from start to finish, from the run's game time.
  std::function<std::int64_t(std::int64_t game_ms)> wall_ms = [](std::int64_t g) { return g; };
  Finish finish = Finish::true_one;
  std::int64_t finish_to_submission_ms = 500;
  std::function<std::string(std::string)> tamper = [](std::string b) { return b; };
  int submissions = 1;
  const char* reason = "ok";  // of the last submission
  Witnessing witnessing = Witnessing::none;
};

// The recording with one input event of the run taken out, every check byte and the CRC
// written again, as a careful forger would.
std::string without_a_press(std::string bytes) {
  ReadRecording read = read_recording(bytes);
  EXPECT_EQ(read.error, "");
  Recording& r = read.recording;
  // The first press past the middle: without it the spark stays where it was.
  std::size_t pressed = 0;
  // Index 0 doubles as "none found yet", which works because the search starts at the middle
  // frame. The outer loop ends with the first frame that holds an event other than a release.
  for (std::size_t i = r.frames.size() / 2; i < r.frames.size() && pressed == 0; ++i) {
    for (const InputEvent& e : r.frames[i].events) {
      if (e.kind != InputEvent::Kind::release) pressed = i;
    }
  }
  EXPECT_NE(pressed, 0u);
  // Empties the frame's whole event list, whatever else it held beside the press.
  r.frames[pressed].events.clear();
  // Writing everything out again gives the changed recording valid checks, so reading it finds no
  // damage. Only playing it back can show that the inputs no longer lead to the recorded result,
  // hence the expected "replay_mismatch".
  RecordingWriter writer(r.header, r.setup);
  for (const RecordedFrame& f : r.frames)
    writer.add(f);
  return writer.finished();
}

// Limits high enough that no case is turned away for its rate before it gets the verdict under
// test.
board::BoardSettings roomy() {
  board::BoardSettings s;
  s.sign_ins_per_hour = 1000;
  s.submissions_per_minute = 1000;
  s.player_per_minute = 1000;
  s.address_per_minute = 1000;
  return s;
}

TEST(RunVerification, EachRunGetsItsVerdict) {
  const WebRun plain;
  WebRun at_360_hz;
  // One frame at 360 Hz, in microseconds: 1,000,000 / 360 is about 2778.
  at_360_hz.frame_us = 2778;
  WebRun paused;
  paused.pause_us = 120'000'000;
  WebRun longer;  // longer than the stretch at its end the server need not see
  longer.autoplay_seconds = 16;
  WebRun four_times_slower = longer;
  four_times_slower.frame_us = 4000;
  WebRun eight_times_slower = longer;
  eight_times_slower.frame_us = 2000;
  WebRun long_played;
  long_played.autoplay_seconds = 64;
  // Wall time for a run whose short frames were each shown for a sixtieth of a second, 16667 us.
  // With 4000 us frames, 16,000 ms of game time become 16,000 * 16667 / 4000 = 66,668 ms, about
  // 4.2 times as long; 2000 us frames give about 8.3 times.
  const auto slowed = [](std::int64_t frame_us) {
    return [frame_us](std::int64_t g) { return g * 16667 / frame_us; };
  };
  constexpr std::int64_t hour_ms = 3'600'000;
  WebRun one_ms;
  one_ms.frame_us = 1000;
  WebRun four_ms;
  four_ms.frame_us = 4000;
  WebRun unstarted;
  unstarted.run_id = "-";  // no mark
  WebRun desktop;
  desktop.os = "desktop";
  const auto plus = [](std::int64_t extra) {
    return [extra](std::int64_t g) { return g + extra; };
  };
  // Many rows differ from a neighbour in one respect, and that difference decides the verdict. The
  // two-minute pause passes with the server's marks and is "slow_motion" without them; a recording
  // sent one day after the finish passes, and one sent after 31 days is "expired". Changing a
  // row's timing may therefore take away the contrast that its neighbour relies on.
  const Case cases[] = {
      {"a real run", plain},
      {"a run at 360 Hz", at_360_hz},
      {"a real hidden page's pause",
       paused,
       plus(120'000),
       Finish::true_one,
       500,
       {},
       1,
       "ok",
       Witnessing::hidden_page},
      {"a marked pause the server never saw",
       paused,
       plus(120'000),
       Finish::true_one,
       500,
       {},
       1,
       "slow_motion"},
      {"two hidden minutes without a mark",
       plain,
       plus(120'000),
       Finish::true_one,
       500,
       {},
       1,
       "slow_motion"},
      {"the recording a day after the finish", plain, plus(0), Finish::true_one, day_ms},
      {"the recording 31 days after the finish",
       plain,
       plus(0),
       Finish::true_one,
       31 * day_ms,
       {},
       1,
       "expired"},
      {"no finish, submitted at once", plain, plus(0), Finish::none},
      // Offline at game over: the run ended at an unknown moment before its submission.
      {"no finish, witnessed to its last seconds, submitted an hour later",
       longer,
       plus(0),
       Finish::none,
       hour_ms,
       {},
       1,
       "ok",
       Witnessing::throughout},
      {"no finish, never witnessed, submitted an hour later",
       longer,
       plus(0),
       Finish::none,
       hour_ms,
       {},
       1,
       "unwitnessed"},
      {"its last minute unwitnessed",
       long_played,
       plus(0),
       Finish::none,
       hour_ms,
       {},
       1,
       "unwitnessed",
       Witnessing::early},
      {"4x slow motion, no finish",
       four_times_slower,
       slowed(4000),
       Finish::none,
       hour_ms,
       {},
       1,
       "unwitnessed"},
      {"8x slow motion, no finish, its progress witnessed",
       eight_times_slower,
       slowed(2000),
       Finish::none,
       hour_ms,
       {},
       1,
       "slow_motion",
       Witnessing::throughout},
      {"no finish, a speed-up",
       plain,
       [](std::int64_t g) { return g / 2; },
       Finish::none,
       0,
       {},
       1,
       "speed_up"},
      {"edited points", plain, plus(0), Finish::other_points, 500, {}, 1, "points_mismatch"},
      {"a changed input with its checks fixed up", plain, plus(0), Finish::true_one, 500,
       without_a_press, 1, "replay_mismatch"},
      {"slow motion in 1 ms frames",
       one_ms,
       plus(0),
       Finish::true_one,
       500,
       {},
       1,
       "frame_too_short"},
      {"4 ms frames fed at 60 a second",
       four_ms,
       [](std::int64_t g) { return g * 16667 / 4000; },
       Finish::true_one,
       500,
       {},
       1,
       "slow_motion"},
      {"a speed-up",
       plain,
       [](std::int64_t g) { return g / 2; },
       Finish::true_one,
       500,
       {},
       1,
       "speed_up"},
      {"submitted twice", plain, plus(0), Finish::true_one, 500, {}, 2, "already_submitted"},
      {"not the finish's hash", plain, plus(0), Finish::other_hash, 500, {}, 1, "hash_mismatch"},
      {"no start", unstarted, plus(0), Finish::none, 500, {}, 1, "untimed"},
      {"a desktop recording", desktop, plus(0), Finish::true_one, 500, {}, 1, "not_browser"},
      {"a byte changed", plain, plus(0), Finish::true_one, 500,
       [](std::string b) {
         // Flipping one bit always changes the byte, and the checks are left as they were, so this
         // is found as damage. The row that removes an input writes its checks again and gets
         // further.
         b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x10);
         return b;
       },
       1, "damaged"},
      {"cut off", plain, plus(0), Finish::true_one, 500,
       [](std::string b) { return b.substr(0, b.size() * 2 / 3); }, 1, "cut_off"},
      {"cut inside its header", plain, plus(0), Finish::true_one, 500,
       [](std::string b) { return b.substr(0, 10); }, 1, "cut_off"},
      {"cut inside its first mark", plain, plus(0), Finish::true_one, 500,
       [](std::string b) { return b.substr(0, 2); }, 1, "cut_off"},
      {"not a recording", plain, plus(0), Finish::true_one, 500,
       [](std::string) { return std::string("GIF89a and more"); }, 1, "not_a_recording"},
      {"over 1 MiB", plain, plus(0), Finish::true_one, 500,
       [](std::string b) { return b + std::string(1 << 20, '\0'); }, 1, "too_large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh board, so no player, score or clock carries over from the one before.
    BoardHarness board(roomy());
    const std::string token = board.sign_in();
    WebRun run = c.run;
    const std::string run_id = board.start_run(token);
    // The run is started on the server in any case; for "-" the recording just carries no id, so
    // the server cannot tie it to that start.
    run.run_id = run.run_id == "-" ? "" : run_id;
    const std::int64_t started = board.clock.now;
    const auto wall = [&c](std::int64_t game_ms) {
      return c.wall_ms ? c.wall_ms(game_ms) : game_ms;
    };
    if (c.witnessing == Witnessing::throughout || c.witnessing == Witnessing::early) {
      // The marks go into the recording, so they must be collected before it is made. The clock is
      // set to the moment at which the run would reach each point, with the case's slowdown or
      // speed-up applied, and the server's mark for that moment is kept. Early witnessing stops
      // after the first point.
      const std::vector<std::int64_t> at = progress_game_us(run, 5);
      for (std::size_t i = 0; i < (c.witnessing == Witnessing::early ? 1 : at.size()); ++i) {
        board.clock.now = started + wall(at[i] / 1000);
        run.progress_marks.push_back(board.witness(token, run_id, "playing"));
      }
    }
    if (c.witnessing == Witnessing::hidden_page) {
      // The page is hidden at the pause's game time and shown again after its length, 120,000,000
      // us or 120,000 ms, so the two marks lie that far apart on the server's clock.
      board.clock.now = started + pause_game_us(run) / 1000;
      run.pause_marks.push_back(board.witness(token, run_id, "hidden"));
      board.clock.now += run.pause_us / 1000;
      run.pause_marks.push_back(board.witness(token, run_id, "shown"));
    }
    // Witnessing moved the clock. It goes back to the start, so that the finish below is reckoned
    // once, from the whole run's wall time.
    board.clock.now = started;
    const RecordedWebRun recorded = record_web_run(run);
    ASSERT_GT(recorded.game_us, 0);
    const std::string bytes = c.tamper ? c.tamper(recorded.bytes) : recorded.bytes;
    board.clock.now += wall(recorded.game_us / 1000);
    if (c.finish != Finish::none) {
      // The hash is taken over the bytes that will be sent, after any tampering. A tampered case
      // thus agrees with its finish and is refused for its contents; only other_hash is meant to
      // disagree.
      const std::string sha =
          board::sha256_hex(c.finish == Finish::other_hash ? bytes + "x" : bytes);
      const int points = recorded.points + (c.finish == Finish::other_points ? 1 : 0);
      // The notice is accepted even when its points or hash are false. The lie comes out when the
      // recording is submitted.
      ASSERT_EQ(board.finish(token, run_id, sha, points).status, 200);
    }
    board.clock.now += c.finish_to_submission_ms;
    Answer answer;
    // Only the last answer is kept. For "submitted twice" the first submission spends the run and
    // the second gets the refusal.
    for (int i = 0; i < c.submissions; ++i)
      answer = board.submit(token, run_id, bytes);
    EXPECT_EQ(answer.body["reason"], c.reason) << answer.raw.body;
    // Three outcomes: 200 for an accepted run, 413 for one over the size limit, 422 for the other
    // refusals.
    EXPECT_EQ(answer.status, std::string_view(c.reason) == "ok"          ? 200
                             : std::string_view(c.reason) == "too_large" ? 413
                                                                         : 422);
    // The board is fresh and has one player, so the best score is this run's points and its rank
    // for the day is 1.
    if (std::string_view(c.reason) == "ok") {
      EXPECT_EQ(answer.body["points"], recorded.points);
      EXPECT_EQ(answer.body["scopes"]["all"]["best"], recorded.points);
      EXPECT_EQ(answer.body["scopes"]["day"]["rank"], 1);
    }
  }
}

// Another player cannot take a run id they saw; and what a refusal spends stays spent.
TEST(RunVerification, ARunIdBelongsToItsPlayer) {
  BoardHarness board(roomy());
  const std::string owner = board.sign_in();
  const std::string thief = board.sign_in();
  WebRun run;
  run.run_id = board.start_run(owner);
  const RecordedWebRun recorded = record_web_run(run);
  board.clock.now += recorded.game_us / 1000;
  EXPECT_EQ(board.submit(thief, run.run_id, recorded.bytes).body["reason"], "not_your_run");
  // The same bytes pass for the owner, so the refusal of the other player must not have used up
  // the run.
  EXPECT_EQ(board.submit(owner, run.run_id, recorded.bytes).body["reason"], "ok");
}

// A run without a finish is timed to the submission's arrival: an hour's wait for a verifier
// on a busy server does not make it slow motion.
TEST(RunVerification, ARunIsTimedToItsArrivalNotToItsTurn) {
  BoardHarness board(roomy());
  const std::string token = board.sign_in();
  WebRun run;
  run.run_id = board.start_run(token);
  const RecordedWebRun recorded = record_web_run(run);
  board.clock.now += recorded.game_us / 1000;
  // Both verifiers are busy until the gate opens.
  std::promise<void> gate;
  // Shared, because two tasks wait on the same gate and a plain future can be waited for by one
  // holder only. Each task captures its own copy.
  std::shared_future<void> open = gate.get_future().share();
  std::vector<std::future<board::ReplayOutcome>> busy;
  for (int i = 0; i < 2; ++i) {
    busy.push_back(*board.pool.submit([open] {
      open.wait();
      return board::ReplayOutcome{};
    }));
  }
  std::promise<void> queued;
  // Set after the two blocking tasks are in, so that they cannot trigger it: a promise can be
  // fulfilled only once, and a second set_value() would throw.
  board.pool.on_queued([&queued] { queued.set_value(); });
  Answer answer;
  std::thread submission([&] { answer = board.submit(token, run.run_id, recorded.bytes); });
  // The submission must have arrived before the clock jumps. If the hour were added earlier, it
  // would count as part of the run's time and the test would check something else.
  queued.get_future().wait();
  board.clock.now += 3'600'000;
  gate.set_value();
  // The other thread writes the answer, so it may be read only after the join.
  submission.join();
  EXPECT_EQ(answer.body["reason"], "ok") << answer.raw.body;
}

// Replaying costs each player a share of CPU time: spent, the next upload waits its turn.
TEST(RunVerification, APlayersReplaysHaveACpuBudget) {
  board::BoardSettings settings = roomy();
  // A budget of one microsecond of replaying a minute, which a single replay overspends. The first
  // upload still passes, since nothing has been used up before it.
  settings.verification_seconds_per_minute = 1e-6;
  BoardHarness board(settings);
  const std::string token = board.sign_in();
  WebRun first;
  first.run_id = board.start_run(token);
  const RecordedWebRun played = record_web_run(first);
  board.clock.now += played.game_us / 1000;
  EXPECT_EQ(board.submit(token, first.run_id, played.bytes).body["reason"], "ok");
  const std::string second = board.start_run(token);
  // These bytes still carry the first run's id. The expected 429 shows that the budget is checked
  // before the recording's contents can decide the answer.
  const Answer refused = board.submit(token, second, played.bytes);
  EXPECT_EQ(refused.status, 429);
  const auto& headers = refused.raw.headers;
  EXPECT_TRUE(std::any_of(headers.begin(), headers.end(),
                          [](const auto& h) { return h.first == "Retry-After"; }));
}

}  // namespace
}  // namespace zintra::test
