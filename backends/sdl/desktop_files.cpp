#include "backends/sdl/desktop_files.h"

#include <SDL.h>

#include "game/asset_names.h"

namespace zintra {
namespace {

std::optional<std::string> read_whole(const std::string& path) {
  std::size_t size = 0;
  void* data = SDL_LoadFile(path.c_str(), &size);
  if (data == nullptr) return std::nullopt;
  std::string text(static_cast<const char*>(data), size);
  SDL_free(data);
  return text;
}

}  // namespace

DesktopFilesResult load_desktop_files(const std::string& asset_dir) {
  const std::string manifest_path = asset_dir + "/manifest.txt";
  const std::optional<std::string> manifest_text = read_whole(manifest_path);
  if (!manifest_text) return {std::nullopt, manifest_path + ": cannot be read"};
  ManifestResult manifest = parse_manifest(*manifest_text, game_asset_names());
  if (!manifest.manifest) return {std::nullopt, manifest_path + ": " + manifest.error};

  const std::string deployment_path = asset_dir + "/deployment.ini";
  const std::optional<std::string> deployment_text = read_whole(deployment_path);
  if (!deployment_text) return {std::nullopt, deployment_path + ": cannot be read"};
  DeploymentResult deployment = parse_deployment(*deployment_text);
  if (!deployment.deployment) return {std::nullopt, deployment_path + ": " + deployment.error};

  return {DesktopFiles{std::move(*manifest.manifest), std::move(*deployment.deployment)}, {}};
}

}  // namespace zintra
