// The JSON that zintra-headless prints: the game's state, and the last frame's draw calls.
#pragma once

#include <nlohmann/json.hpp>

#include "tools/headless/headless_session.h"

namespace zintra {

// Takes the platform calls made since the last dump.
[[nodiscard]] nlohmann::json dump_state(HeadlessSession& session);
[[nodiscard]] nlohmann::json dump_draws(HeadlessSession& session);

}  // namespace zintra
