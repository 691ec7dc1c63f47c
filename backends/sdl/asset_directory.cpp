#include "backends/sdl/asset_directory.h"

#include <SDL.h>

namespace zintra {
namespace {

std::string installed_directory() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
#ifdef _WIN32
  // Beside the executable, as the zip and the installer lay it out.
  std::string directory = std::string(base) + "assets";
#else
  std::string directory = std::string(base) + "../share/zintra";
#endif
  SDL_free(base);
  return directory;
}

// Opened rather than asked about, so that a UTF-8 path works on every system.
bool holds_manifest(const std::string& directory) {
  if (directory.empty()) return false;
  SDL_RWops* manifest = SDL_RWFromFile((directory + "/manifest.txt").c_str(), "rb");
  if (manifest == nullptr) return false;
  SDL_RWclose(manifest);
  return true;
}

}  // namespace

std::string find_asset_directory() {
  if (const std::string installed = installed_directory(); holds_manifest(installed)) {
    return installed;
  }
  return ZINTRA_SOURCE_ASSET_DIR;
}

}  // namespace zintra
