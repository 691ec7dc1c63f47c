// Opens the store an address names: "sqlite:PATH" (the default engine), "redis://HOST:PORT", or
// "redis-sentinel://HOST:PORT[,HOST:PORT...]/NAME" (the primary the Sentinels of NAME name).
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "board/board_store.h"
#include "platform/result.h"

namespace zintra::board {

struct StoreTuning {
  // Replicas a write a player relies on must reach: by default 1 behind Sentinels, else 0.
  std::optional<int> replicas;
  std::chrono::milliseconds replica_wait{1000};
};

[[nodiscard]] Result<std::unique_ptr<BoardStore>> open_store(const std::string& address,
                                                             const StoreTuning& tuning = {});

}  // namespace zintra::board
