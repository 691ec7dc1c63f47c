// Loading the manifest and the deployment settings from an asset folder, for the tools, tests
// and benchmarks that run the game off the desktop.
#pragma once

#include <optional>
#include <string>

#include "platform/asset_manifest.h"
#include "services/deployment.h"

namespace zintra {

struct GameFiles {
  AssetManifest manifest;
  Deployment deployment;
};

struct GameFilesResult {
  std::optional<GameFiles> files;
  std::string error;  // names the file and what is wrong
};

[[nodiscard]] GameFilesResult load_game_files(const std::string& asset_dir);
// The source tree's asset folder, where tests and tools find the game's files.
[[nodiscard]] std::string source_asset_dir();

}  // namespace zintra
