// Replays a submitted recording with the game's own code on the headless back end and finds
// the runs in it: where each began and ended, its points at game over, its game time, the
// pauses marked in it and its server run id.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "board/reason.h"
#include "services/game_files.h"

namespace zintra::board {

struct ReplayLimits {
  std::uint64_t max_frames = 1'000'000;  // over three hours at 60 Hz
  double max_cpu_seconds = 30;
  std::int64_t min_frame_us = 2'000;    // 500 Hz
  std::int64_t max_frame_us = 250'000;  // a stall longer than this is a pause
};

// The run a submission names, and what its timing allows: the replay stops as soon as that run
// has reached its game over, or as soon as its game time passes what the server saw.
struct ReplayTarget {
  std::string run_id;  // empty: every run is followed to the recording's end
  std::int64_t most_game_us = std::numeric_limits<std::int64_t>::max();
};

// A run mark that a server's answer handed the page during the run, with the run's game time at
// the frame it was written in. Its text says when the server saw what (see WitnessMarks).
struct MarkedWitness {
  std::int64_t game_us = 0;
  std::string text;
};

struct ReplayedRun {
  std::uint64_t first_frame = 0;  // the first frame played on the game screen
  std::uint64_t last_frame = 0;   // the frame that ended it
  std::int64_t game_us = 0;       // its frames' times added up
  std::int64_t paused_us = 0;     // the pauses marked while it was played
  int points = 0;
  std::string run_id;  // from its run mark; empty without one
  std::vector<MarkedWitness> witnesses;
};

struct ReplayOutcome {
  Finding finding;                // ok, or why the recording cannot be scored
  std::vector<ReplayedRun> runs;  // those that reached their game over, in order
  std::uint64_t frames = 0;
  double cpu_seconds = 0;  // the checks' and the replay's, on the thread that ran them
};

[[nodiscard]] ReplayOutcome replay_recording(const GameFiles& files, std::string_view bytes,
                                             const ReplayLimits& limits,
                                             const ReplayTarget& target = {});

}  // namespace zintra::board
