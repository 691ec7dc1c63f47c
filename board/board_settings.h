// What the operator sets for a board server: limits, rates and the game's origins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "board/run_judge.h"
#include "board/run_replay.h"

namespace zintra::board {

struct BoardSettings {
  std::vector<std::string> origins;  // the game's pages, allowed across origins
  // Reverse proxies whose X-Forwarded-For names the client (its last entry).
  std::vector<std::string> trusted_proxies;
  std::size_t most_recording_bytes = 1 << 20;
  std::size_t most_json_bytes = 4 << 10;
  double address_per_minute = 120;
  double player_per_minute = 60;
  // New players an address may make: a burst for the many players a carrier or a school puts
  // behind one address, then a slow refill; each one pays a small proof of work of this many
  // bits (0: none), a challenge counting for its life.
  double sign_ins_per_hour = 20;
  double sign_in_burst = 60;
  int sign_in_work_bits = 14;
  std::int64_t sign_in_work_life_ms = 10 * 60 * 1000;
  double submissions_per_minute = 10;
  // Replaying CPU time each player and each address may use, and the longest a submission may
  // wait for a verifier before it is turned away busy.
  double verification_seconds_per_minute = 10;
  double most_queue_wait_s = 5;
  // The recordings of the runs in this many top places of a current board are kept to watch.
  int watched_places = 100;
  ReplayLimits replay;
  TimingRules timing;
};

}  // namespace zintra::board
