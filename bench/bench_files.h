// The game's files for the benchmarks, loaded once; a damaged asset folder ends the program.
#pragma once

#include <cstdlib>
#include <iostream>
#include <utility>

#include "tools/headless/asset_folder.h"

namespace zintra::bench {

inline const GameFiles& game_files() {
  static const GameFiles loaded = [] {
    Result<GameFiles> result = load_asset_folder(source_asset_dir());
    if (!result) {
      std::cerr << result.error() << '\n';
      std::exit(1);
    }
    return std::move(result).value();
  }();
  return loaded;
}

}  // namespace zintra::bench
