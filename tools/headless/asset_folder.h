// The game's files read from an asset folder, for the tools, tests and benchmarks that run the
// game off the desktop.
#pragma once

#include <string>
#include <string_view>

#include "services/game_files.h"

namespace zintra {

// The error names the file and what is wrong with it.
[[nodiscard]] Result<GameFiles> load_asset_folder(const std::string& folder);
// The asset folder of an installed tool: installed_relative (the install's data folder,
// relative to the executable's) when it holds the manifest; else, in a development build, the
// source tree's. A folder without a manifest is returned as it is, for the loader to report.
[[nodiscard]] std::string game_asset_dir(std::string_view installed_relative);
// The source tree's asset folder, where the tests, benchmarks and fuzz targets (development
// builds only) find the game's files.
[[nodiscard]] std::string source_asset_dir();

}  // namespace zintra
