// zintra-headless's --record and --replay: reading and writing recordings, and replaying one
// into a session.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "diagnostics/launch_replay.h"
#include "platform/result.h"
#include "tools/headless/headless_session.h"

namespace zintra {

// How a replay ends, as zintra-headless's exit status.
inline constexpr int replay_differs = 1;
inline constexpr int replay_unreadable = 2;  // no recording, damaged, cut off or too large
inline constexpr int replay_other_version = 3;

[[nodiscard]] Result<void> save_recording(const std::string& path, const std::string& bytes);

// The exit status for a reader that could not go on.
[[nodiscard]] int replay_status(RecordingProblem problem);

// Feeds the session the recording's frames until it ends, reaches the chosen frame or differs,
// and prints one JSON line of what happened, telling a difference on `errors`. The back end
// then goes on from the recording's last display size, sign-in status and multisampling report.
// False, with the reader's error on `errors` and nothing printed, when the recording stopped
// before the chosen frame.
[[nodiscard]] bool run_replay(HeadlessSession& session, LaunchReplay& replay,
                              const RecordingReader& reader, std::ostream& out,
                              std::ostream& errors);

}  // namespace zintra
