// The JSON of a running game's state, as zintra-headless's `dump` prints it and the browser
// build's page returns it.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "game/zintra_game.h"
#include "platform/asset_manifest.h"
#include "platform/storage.h"

namespace zintra {

// The state of a running game, with the platform calls made since the last dump.
[[nodiscard]] nlohmann::json dump_state(ZintraGame& game, const AssetManifest& manifest,
                                        Storage& storage, std::vector<nlohmann::json> calls);

}  // namespace zintra
