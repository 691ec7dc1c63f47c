// Judges a replayed run against what the server saw of it: its start, its finish notice, the
// recording's hash and the wall time between them.
#pragma once

#include <cstdint>
#include <string>

#include "board/board_store.h"
#include "board/reason.h"
#include "board/run_replay.h"
#include "board/witness_marks.h"

namespace zintra::board {

struct TimingRules {
  std::int64_t fixed_slack_ms = 2'000;  // the network's part of the wall time
  int slack_percent = 2;
  std::int64_t most_pause_ms = 10 * 60 * 1000;  // marked pauses count up to this, a run
  std::int64_t finish_to_recording_ms = 30LL * 24 * 60 * 60 * 1000;
  // The most game time at a run's end that the server may not have seen in real time.
  std::int64_t most_unwitnessed_ms = 10'000;
};

// ok, or the first check the run fails. `run` is the server's record of the run's id, already
// known to be this player's and unspent.
// `witnessed` are the run's verified witness marks, in recording order.
[[nodiscard]] Finding judge_run(const ReplayedRun& replayed, const RunRecord& run,
                                const std::string& recording_sha256, std::int64_t now_ms,
                                const TimingRules& rules = {},
                                const std::vector<Witness>& witnessed = {});

}  // namespace zintra::board
