#include "backends/sdl/asset_directory.h"

#include <SDL.h>
#include <unistd.h>

namespace zintra {
namespace {

std::string installed_directory() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  std::string directory = std::string(base) + "../share/zintra";
  SDL_free(base);
  return directory;
}

bool holds_manifest(const std::string& directory) {
  return !directory.empty() && ::access((directory + "/manifest.txt").c_str(), R_OK) == 0;
}

}  // namespace

std::string find_asset_directory() {
  if (const std::string installed = installed_directory(); holds_manifest(installed)) {
    return installed;
  }
  return ZINTRA_SOURCE_ASSET_DIR;
}

}  // namespace zintra
