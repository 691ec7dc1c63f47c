// The manifest and the deployment settings, read from the asset directory at start.
#pragma once

#include <optional>
#include <string>

#include "platform/asset_manifest.h"
#include "services/deployment.h"

namespace zintra {

struct DesktopFiles {
  AssetManifest manifest;
  Deployment deployment;
};

struct DesktopFilesResult {
  std::optional<DesktopFiles> files;
  std::string error;  // names the file and what is wrong with it
};

[[nodiscard]] DesktopFilesResult load_desktop_files(const std::string& asset_dir);

}  // namespace zintra
