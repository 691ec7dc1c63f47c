// Opens the store an address names: "sqlite:PATH" (the default engine) or "redis://HOST:PORT".
#pragma once

#include <memory>
#include <string>

#include "board/board_store.h"
#include "platform/result.h"

namespace zintra::board {

[[nodiscard]] Result<std::unique_ptr<BoardStore>> open_store(const std::string& address);

}  // namespace zintra::board
