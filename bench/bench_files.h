// The game's files for the benchmarks, loaded once; a damaged asset folder ends the program.
#pragma once

#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>

#include "tools/headless/asset_folder.h"

namespace zintra::bench {

// This checkout's assets, or the folder ZINTRA_BENCH_ASSETS names: another build's, so that its
// server accepts the recordings made here.
inline std::string bench_asset_dir() {
  const char* other = std::getenv("ZINTRA_BENCH_ASSETS");
  return other != nullptr ? other : source_asset_dir();
}

inline const GameFiles& game_files() {
  static const GameFiles loaded = [] {
    Result<GameFiles> result = load_asset_folder(bench_asset_dir());
    if (!result) {
      std::cerr << result.error() << '\n';
      std::exit(1);
    }
    return std::move(result).value();
  }();
  return loaded;
}

}  // namespace zintra::bench
