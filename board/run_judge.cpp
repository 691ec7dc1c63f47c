#include "board/run_judge.h"

#include <algorithm>
#include <cstdio>

namespace zintra::board {
namespace {

std::string seconds(std::int64_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(ms) / 1000.0);
  return text;
}

}  // namespace

Finding judge_run(const ReplayedRun& replayed, const RunRecord& run,
                  const std::string& recording_sha256, std::int64_t now_ms,
                  const TimingRules& rules) {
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
  // Without a finish notice the run is timed up to its submission. That is only an upper bound
  // (the run ended at some moment before it, perhaps days before, offline), so it can show a
  // speed-up but never slow motion.
  const std::int64_t wall_ms = run.finished_ms.value_or(now_ms) - run.started_ms;
  const std::int64_t game_ms = replayed.game_us / 1000;
  const std::int64_t slack_ms = rules.fixed_slack_ms + wall_ms * rules.slack_percent / 100;
  const std::int64_t paused_ms = std::min(replayed.paused_us / 1000, rules.most_pause_ms);
  const std::string times =
      "the run's game time is " + seconds(game_ms) + ", the server saw " + seconds(wall_ms);
  if (game_ms > wall_ms + slack_ms) return {Reason::speed_up, times};
  if (run.finished_ms && game_ms + paused_ms + slack_ms < wall_ms) {
    return {Reason::slow_motion, times + " and " + seconds(paused_ms) + " of marked pauses"};
  }
  return {};
}

}  // namespace zintra::board
