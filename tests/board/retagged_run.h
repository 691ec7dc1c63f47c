// One recorded run written again under another run id, so a test can submit many runs from
// one recording without running the tool for each.
#pragma once

#include <string>

namespace zintra::test {

// The recording with its run mark's id replaced (every check written again).
[[nodiscard]] std::string with_run_id(const std::string& recording, const std::string& run_id);

}  // namespace zintra::test
