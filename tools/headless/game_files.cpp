/*
 * Reads manifest.txt and then deployment.ini from a folder and parses each into GameFiles. The
 * first file that cannot be read or parsed ends the load, so the result holds either both parts or
 * an error that starts with that file's path.
 */
#include "tools/headless/game_files.h"

#include <fstream>
#include <sstream>

#include "game/asset_names.h"

namespace zintra {
namespace {

// An empty file gives an empty string; nullopt means it could not be opened.
std::optional<std::string> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string source_asset_dir() {
  return ZINTRA_SOURCE_ASSET_DIR;
}

GameFilesResult load_game_files(const std::string& asset_dir) {
  const std::string manifest_path = asset_dir + "/manifest.txt";
  const auto manifest_text = read_file(manifest_path);
  if (!manifest_text) return {std::nullopt, manifest_path + ": cannot be read"};
  // The manifest is parsed against the names the game itself uses, from game_asset_names().
  ManifestResult manifest = parse_manifest(*manifest_text, game_asset_names());
  if (!manifest.manifest) return {std::nullopt, manifest_path + ": " + manifest.error};

  const std::string deployment_path = asset_dir + "/deployment.ini";
  const auto deployment_text = read_file(deployment_path);
  if (!deployment_text) return {std::nullopt, deployment_path + ": cannot be read"};
  DeploymentResult deployment = parse_deployment(*deployment_text);
  if (!deployment.deployment) return {std::nullopt, deployment_path + ": " + deployment.error};

  return {GameFiles{std::move(*manifest.manifest), std::move(*deployment.deployment)}, {}};
}

}  // namespace zintra
