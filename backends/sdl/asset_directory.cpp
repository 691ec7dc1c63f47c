#include "backends/sdl/asset_directory.h"

#include <SDL.h>

namespace zintra {
namespace {

std::string installed_directory() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  std::string directory = std::string(base) + ZINTRA_INSTALLED_ASSET_DIR;
  SDL_free(base);
  return directory;
}

#ifdef ZINTRA_SOURCE_ASSET_DIR
// Opened rather than asked about, so that a UTF-8 path works on every system.
bool holds_manifest(const std::string& directory) {
  if (directory.empty()) return false;
  SDL_RWops* manifest = SDL_RWFromFile((directory + "/manifest.txt").c_str(), "rb");
  if (manifest == nullptr) return false;
  SDL_RWclose(manifest);
  return true;
}
#endif

}  // namespace

std::string find_asset_directory() {
  const std::string installed = installed_directory();
#ifdef ZINTRA_SOURCE_ASSET_DIR
  if (!holds_manifest(installed)) return ZINTRA_SOURCE_ASSET_DIR;
#endif
  return installed;
}

}  // namespace zintra
