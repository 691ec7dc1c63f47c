/*
 * Locates the folder of game files and loads the manifest and deployment texts from it. The search
 * starts from the running executable, not the current folder, and a development build falls back
 * to the source tree. Reading and parsing are separate: the texts are gathered here and
 * load_game_files judges them.
 */
#include "tools/headless/asset_folder.h"

#ifdef _WIN32
#include <windows.h>

#include "backends/windows/wide_path.h"
#endif

#include <filesystem>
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

// The running executable's folder, ending in a separator; empty when the system will not say.
std::string executable_folder() {
#ifdef _WIN32
  wchar_t module[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, module, MAX_PATH);
  // A path that does not fit is cut short and reported as MAX_PATH, so that length counts as
  // failure too.
  if (length == 0 || length >= MAX_PATH) return {};
  std::wstring folder(module, length);
  // Keeps the separator, since the caller appends the relative folder directly.
  folder.resize(folder.find_last_of(L"\\/") + 1);
  return to_utf8(folder);
#else
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return self.parent_path().string() + "/";
#endif
}

}  // namespace

std::string game_asset_dir(std::string_view installed_relative) {
  const std::string folder = executable_folder();
  const std::string installed =
      folder.empty() ? std::string() : folder + std::string(installed_relative);
#ifdef ZINTRA_SOURCE_ASSET_DIR
  // Opening the manifest is the test for an installed copy; its content is not looked at.
  if (installed.empty() || !std::ifstream(game_file_path(installed, manifest_file_name))) {
    return ZINTRA_SOURCE_ASSET_DIR;
  }
#endif
  return installed;
}

#ifdef ZINTRA_SOURCE_ASSET_DIR
std::string source_asset_dir() {
  return ZINTRA_SOURCE_ASSET_DIR;
}
#endif

Result<GameFiles> load_asset_folder(const std::string& folder) {
  const std::optional<std::string> manifest = read_file(game_file_path(folder, manifest_file_name));
  const std::optional<std::string> deployment =
      read_file(game_file_path(folder, deployment_file_name));
  GameFileTexts texts;
  // A file that could not be opened leaves its text at the default.
  if (manifest) texts.manifest = *manifest;
  if (deployment) texts.deployment = *deployment;
  return load_game_files(texts, folder);
}

}  // namespace zintra
