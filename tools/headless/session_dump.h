// What zintra-headless prints of its session: the state with the calls since the last dump,
// and the last frame's draw calls.
#pragma once

#include <nlohmann/json.hpp>

#include "tools/headless/headless_session.h"

namespace zintra {

// Takes the session's calls made since the last dump.
[[nodiscard]] nlohmann::json dump_state(HeadlessSession& session);
[[nodiscard]] nlohmann::json dump_draws(HeadlessSession& session);

}  // namespace zintra
