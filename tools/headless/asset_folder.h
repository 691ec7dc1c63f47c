// The game's files read from an asset folder, for the tools, tests and benchmarks that run the
// game off the desktop.
#pragma once

#include <string>

#include "services/game_files.h"

namespace zintra {

// The error names the file and what is wrong with it.
[[nodiscard]] Result<GameFiles> load_asset_folder(const std::string& folder);
// The source tree's asset folder, where tests and tools find the game's files.
[[nodiscard]] std::string source_asset_dir();

}  // namespace zintra
