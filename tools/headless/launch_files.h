// zintra-headless's --record and --replay: reading and writing recordings, and replaying one
// into a session.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "diagnostics/launch_recording.h"
#include "diagnostics/launch_replay.h"
#include "platform/result.h"
#include "tools/headless/headless_session.h"

namespace zintra {

// The recording in the file, as far as --until needs it: a damaged or cut-off file is an
// error unless every frame up to `until` was read intact.
[[nodiscard]] Result<Recording> load_recording(const std::string& path,
                                               std::optional<std::uint64_t> until);
[[nodiscard]] Result<void> save_recording(const std::string& path, const std::string& bytes);

// Feeds the session the recording's frames until it ends, reaches its last frame or differs;
// prints one JSON line of what happened, and tells a difference on `errors`. The back end then
// goes on from the recording's last display size, sign-in status and multisampling report.
void run_replay(HeadlessSession& session, LaunchReplay& replay, std::ostream& out,
                std::ostream& errors);

}  // namespace zintra
