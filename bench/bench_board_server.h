// The zintra-board a benchmark measures: this build's, or another build's named by
// ZINTRA_BOARD_BENCH_SERVER=PATH (with ZINTRA_BENCH_ASSETS=ITS_ASSETS), so two servers are
// measured the same way in one run.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_files.h"

namespace zintra::bench {

// Its command line with `options` after the common ones.
inline std::vector<std::string> board_bench_command(const std::vector<std::string>& options) {
  const char* other = std::getenv("ZINTRA_BOARD_BENCH_SERVER");
  // It reads the assets the recordings are made with, so it accepts them.
  std::vector<std::string> argv{other != nullptr ? other : ZINTRA_BOARD_SERVER, "--assets",
                                bench_asset_dir()};
  // The sign-in proof is the client's cost, not the server's, and older servers ask none.
  if (other == nullptr) argv.insert(argv.end(), {"--sign-in-work-bits", "0"});
  argv.insert(argv.end(), options.begin(), options.end());
  return argv;
}

}  // namespace zintra::bench
