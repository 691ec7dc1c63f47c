// The game's state as a list of sections, each with its own hash: the screen, every field of
// game_state, the launch point, and every entity's kind and position and each of its fields.
// A recording's checkpoints keep them, so a replay that leaves the recorded path can say where.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/zintra_game.h"

namespace zintra {

struct StateChecksum {
  std::uint64_t overall = 0;            // of every section, in order
  std::vector<std::uint64_t> sections;  // one hash a section
};

[[nodiscard]] StateChecksum state_checksum(ZintraGame& game);
// The sections' names, in the order of state_checksum's.
[[nodiscard]] std::vector<std::string> state_section_names(ZintraGame& game);

}  // namespace zintra
