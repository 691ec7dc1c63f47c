/*
 * Reads both files whole and leaves the verdict to load_game_files, whose result is returned as it
 * is. A file that cannot be read does not stop the load here; its text just keeps the default.
 */
#include "backends/sdl/desktop_files.h"

#include <SDL.h>

#include <optional>

namespace zintra {
namespace {

// Copies by size, so a zero byte does not cut the text short. An empty file gives an empty string;
// only a failed load gives nothing.
std::optional<std::string> read_whole(const std::string& path) {
  std::size_t size = 0;
  void* data = SDL_LoadFile(path.c_str(), &size);
  if (data == nullptr) return std::nullopt;
  std::string text(static_cast<const char*>(data), size);
  SDL_free(data);
  return text;
}

}  // namespace

Result<GameFiles> load_desktop_files(const std::string& asset_dir) {
  const std::optional<std::string> manifest =
      read_whole(game_file_path(asset_dir, manifest_file_name));
  const std::optional<std::string> deployment =
      read_whole(game_file_path(asset_dir, deployment_file_name));
  GameFileTexts texts;
  if (manifest) texts.manifest = *manifest;
  if (deployment) texts.deployment = *deployment;
  return load_game_files(texts, asset_dir);
}

}  // namespace zintra
