// Marks the server hands the page while a run plays, which the page writes into its recording:
// each says, under the server's key, when the server saw the run playing, hidden or shown. The
// replay finds them at their frames, so the server learns the run's game time at moments it
// witnessed itself, and a page cannot claim a moment it was never answered at.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/run_replay.h"

namespace zintra::board {

struct Witness {
  enum class Kind : char { playing = 'p', hidden = 'h', shown = 's' };
  std::int64_t game_us = 0;  // the run's game time at the frame the mark is in
  std::int64_t server_ms = 0;
  Kind kind = Kind::playing;
};

class WitnessMarks {
 public:
  explicit WitnessMarks(std::string key) : key_(std::move(key)) {}

  // "RUN_ID:SERVER_MS:KIND:MAC", at most a run mark's 64 bytes.
  [[nodiscard]] std::string issue(const std::string& run_id, std::int64_t server_ms,
                                  Witness::Kind kind) const;
  // Those of the run's marks that name it and carry this key's signature, in recording order.
  [[nodiscard]] std::vector<Witness> verified(const std::string& run_id,
                                              const std::vector<MarkedWitness>& marks) const;

 private:
  [[nodiscard]] std::string signature(const std::string& signed_part) const;
  std::string key_;
};

}  // namespace zintra::board
