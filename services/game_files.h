// The game's two files, the asset manifest and the deployment settings, checked in one place for
// every back end. Each back end reads the bytes its own way and hands over the text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/asset_manifest.h"
#include "platform/result.h"
#include "services/deployment.h"

namespace zintra {

inline constexpr std::string_view manifest_file_name = "manifest.txt";
inline constexpr std::string_view deployment_file_name = "deployment.ini";

struct GameFiles {
  AssetManifest manifest;
  Deployment deployment;
};

// The files as read; no text when a file could not be read.
struct GameFileTexts {
  std::optional<std::string_view> manifest;
  std::optional<std::string_view> deployment;
};

// Where a file of the asset folder lies; just its name when the folder is empty (the page's).
[[nodiscard]] std::string game_file_path(std::string_view folder, std::string_view name);

// Both files checked; the error names the first unusable file, by its path in folder, and what
// is wrong with it.
[[nodiscard]] Result<GameFiles> load_game_files(const GameFileTexts& texts,
                                                std::string_view folder);

}  // namespace zintra
