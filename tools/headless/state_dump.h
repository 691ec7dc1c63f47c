// The JSON that zintra-headless prints: the game's state, and the last frame's draw calls.
#pragma once

#include <nlohmann/json.hpp>

#include "tools/headless/headless_session.h"

namespace zintra {

// The state of a running game, with the platform calls made since the last dump.
[[nodiscard]] nlohmann::json dump_state(Runtime& runtime, const AssetManifest& manifest,
                                        Storage& storage, std::vector<nlohmann::json> calls);
// Takes the session's calls made since the last dump.
[[nodiscard]] nlohmann::json dump_state(HeadlessSession& session);
[[nodiscard]] nlohmann::json dump_draws(HeadlessSession& session);

}  // namespace zintra
