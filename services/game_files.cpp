/*
 * Turns the texts of the manifest and the deployment settings into one checked pair, or into a
 * single error that starts with the path of the file at fault. The manifest goes first and the
 * first failure returns at once, so a problem in the deployment text shows only after the manifest
 * passes.
 */
#include "services/game_files.h"

#include <utility>

#include "content/asset_names.h"

namespace zintra {
namespace {

Error file_error(std::string_view folder, std::string_view name, std::string_view what) {
  return Error{game_file_path(folder, name) + ": " + std::string(what)};
}

}  // namespace

std::string game_file_path(std::string_view folder, std::string_view name) {
  // Joining an empty folder would give "/manifest.txt", a path from the root.
  if (folder.empty()) return std::string(name);
  return std::string(folder) + "/" + std::string(name);
}

Result<GameFiles> load_game_files(const GameFileTexts& texts, std::string_view folder) {
  if (!texts.manifest) return file_error(folder, manifest_file_name, "cannot be read");
  Result<AssetManifest> manifest = parse_manifest(*texts.manifest, game_asset_names());
  if (!manifest) return file_error(folder, manifest_file_name, manifest.error());

  if (!texts.deployment) return file_error(folder, deployment_file_name, "cannot be read");
  Result<Deployment> deployment = parse_deployment(*texts.deployment);
  if (!deployment) return file_error(folder, deployment_file_name, deployment.error());

  return GameFiles{std::move(manifest).value(), std::move(deployment).value()};
}

}  // namespace zintra
