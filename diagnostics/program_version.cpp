#include "diagnostics/program_version.h"

#include "diagnostics/launch_recording.h"

namespace zintra {

std::string program_version(std::string_view program) {
  return std::string(program) + " " + ZINTRA_RELEASE + " (game logic " +
         std::to_string(game_logic_version) + ")";
}

}  // namespace zintra
