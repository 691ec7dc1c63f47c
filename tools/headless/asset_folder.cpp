/*
 * Finds the game's asset folder and turns its manifest and deployment texts into GameFiles. A text
 * that cannot be opened is left unset in GameFileTexts, and load_game_files() gets the folder as
 * well and settles the result or the error.
 */
#include "tools/headless/asset_folder.h"

#ifdef _WIN32
#include <windows.h>

#include "backends/windows/wide_path.h"
#endif

#include <fstream>
#include <optional>
#include <sstream>

namespace zintra {
namespace {

std::optional<std::string> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string source_asset_dir() {
#ifdef _WIN32
  // The zip and the installer put the assets beside the executable.
  wchar_t module[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, module, MAX_PATH);
  // Zero means failure and MAX_PATH a path cut short; both fall back to the compiled-in folder.
  if (length > 0 && length < MAX_PATH) {
    std::wstring folder(module, length);
    // Keeps the last separator, so "C:\Games\zintra.exe" becomes "C:\Games\" and "assets" can
    // follow directly.
    folder.resize(folder.find_last_of(L"\\/") + 1);
    const std::string beside = to_utf8(folder) + "assets";
    if (std::ifstream(game_file_path(beside, manifest_file_name))) return beside;
  }
#endif
  return ZINTRA_SOURCE_ASSET_DIR;
}

Result<GameFiles> load_asset_folder(const std::string& folder) {
  const std::optional<std::string> manifest = read_file(game_file_path(folder, manifest_file_name));
  const std::optional<std::string> deployment =
      read_file(game_file_path(folder, deployment_file_name));
  GameFileTexts texts;
  if (manifest) texts.manifest = *manifest;
  if (deployment) texts.deployment = *deployment;
  return load_game_files(texts, folder);
}

}  // namespace zintra
