// A hash of what in the game's files shapes a launch: every sprite's name, size, origin and
// shape, the fonts' names and sizes, the sounds' names, and every deployment setting. File
// names are left out, so the browser build's renamed files hash as the desktop's. A recording
// keeps it, so a replay against other files says so instead of differing.
#pragma once

#include <cstdint>

#include "platform/asset_manifest.h"
#include "services/deployment.h"

namespace zintra {

[[nodiscard]] std::uint64_t game_content_hash(const AssetManifest& manifest,
                                              const Deployment& deployment);

}  // namespace zintra
