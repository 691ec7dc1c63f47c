// The manifest and the deployment settings, read from the asset directory at start.
#pragma once

#include <string>

#include "services/game_files.h"

namespace zintra {

// The error names the file and what is wrong with it.
[[nodiscard]] Result<GameFiles> load_desktop_files(const std::string& asset_dir);

}  // namespace zintra
