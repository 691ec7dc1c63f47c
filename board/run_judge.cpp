#include "board/run_judge.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace zintra::board {
namespace {

std::string seconds(std::int64_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(ms) / 1000.0);
  return text;
}

}  // namespace

namespace {

std::int64_t slack_of(std::int64_t wall_ms, const TimingRules& rules) {
  return rules.fixed_slack_ms + wall_ms * rules.slack_percent / 100;
}

// What the witness marks say: the pauses the server saw (from each hidden report to the next
// shown one, when the game stood still between their marks, as a hidden page's does), the
// latest game time it saw, and the first moment the game ran slower than the server's clock,
// beyond its pauses.
struct Witnessed {
  std::int64_t paused_ms = 0;
  std::int64_t last_game_ms = 0;
  std::optional<Finding> slow;
};

Witnessed follow(const std::vector<Witness>& witnessed, const RunRecord& run,
                 std::int64_t marked_pause_ms, const TimingRules& rules) {
  Witnessed out;
  // A plain flag and time: g++ 12 at -O3 takes an optional's value here for uninitialized.
  bool hidden = false;
  std::int64_t hidden_at = 0;
  std::int64_t hidden_game_us = 0;
  for (const Witness& w : witnessed) {
    if (w.kind == Witness::Kind::hidden && !hidden) {
      hidden = true;
      hidden_at = w.server_ms;
      hidden_game_us = w.game_us;
    }
    if (w.kind == Witness::Kind::shown && hidden) {
      if (w.game_us - hidden_game_us <= rules.fixed_slack_ms * 1000) {
        out.paused_ms += std::max<std::int64_t>(0, w.server_ms - hidden_at);
      }
      hidden = false;
    }
    const std::int64_t game_ms = w.game_us / 1000;
    const std::int64_t wall_ms = w.server_ms - run.started_ms;
    // A report while hidden counts the hidden stretch so far as paused.
    const std::int64_t open_ms = hidden ? std::max<std::int64_t>(0, w.server_ms - hidden_at) : 0;
    const std::int64_t paused_ms =
        std::min({out.paused_ms + open_ms, marked_pause_ms, rules.most_pause_ms});
    if (!out.slow && wall_ms > game_ms + paused_ms + slack_of(wall_ms, rules)) {
      out.slow = Finding{Reason::slow_motion,
                         "at " + seconds(game_ms) + " of game time the server had seen " +
                             seconds(wall_ms) + " and " + seconds(paused_ms) + " of pauses"};
    }
    out.last_game_ms = std::max(out.last_game_ms, game_ms);
  }
  return out;
}

}  // namespace

Finding judge_run(const ReplayedRun& replayed, const RunRecord& run,
                  const std::string& recording_sha256, std::int64_t now_ms,
                  const TimingRules& rules, const std::vector<Witness>& witnessed) {
  if (run.finished_ms) {
    if (recording_sha256 != run.finish_sha256) {
      return {Reason::hash_mismatch, "the recording's SHA-256 is not the finish notice's"};
    }
    if (replayed.points != run.finish_points) {
      return {Reason::points_mismatch, "the replay scores " + std::to_string(replayed.points) +
                                           ", the finish notice " +
                                           std::to_string(run.finish_points)};
    }
    if (now_ms - *run.finished_ms > rules.finish_to_recording_ms) {
      return {Reason::expired, "the recording came more than 30 days after the finish"};
    }
  }
  // Pauses count only where the server saw the page hidden and shown again, and only as long
  // as the recording marks them.
  const std::int64_t marked_ms = replayed.paused_us / 1000;
  const Witnessed seen = follow(witnessed, run, marked_ms, rules);
  if (seen.slow) return *seen.slow;
  const std::int64_t paused_ms = std::min({seen.paused_ms, marked_ms, rules.most_pause_ms});
  // The run's end is timed by its finish notice, else by its upload. Without a finish the
  // upload is only an upper bound (the run may have ended offline, days before), so then the
  // server must have seen the run's time up to near its game over.
  const std::int64_t wall_ms = run.finished_ms.value_or(now_ms) - run.started_ms;
  const std::int64_t game_ms = replayed.game_us / 1000;
  const std::int64_t slack_ms = slack_of(wall_ms, rules);
  const std::string times =
      "the run's game time is " + seconds(game_ms) + ", the server saw " + seconds(wall_ms);
  if (game_ms > wall_ms + slack_ms) return {Reason::speed_up, times};
  const bool end_seen = game_ms + paused_ms + slack_ms >= wall_ms;
  if (run.finished_ms && !end_seen) {
    return {Reason::slow_motion, times + " and " + seconds(paused_ms) + " of pauses it saw"};
  }
  if (!end_seen && game_ms - seen.last_game_ms > rules.most_unwitnessed_ms) {
    return {Reason::unwitnessed, "the server saw the run's time up to " +
                                     seconds(seen.last_game_ms) + " of its " + seconds(game_ms)};
  }
  return {};
}

}  // namespace zintra::board
