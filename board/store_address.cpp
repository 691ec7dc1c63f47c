#include "board/store_address.h"

#include <charconv>
#include <exception>

#include "board/sqlite_store.h"

namespace zintra::board {

Result<std::unique_ptr<BoardStore>> open_store(const std::string& address) {
  constexpr std::string_view sqlite = "sqlite:";
  try {
    if (address.compare(0, sqlite.size(), sqlite) == 0 && address.size() > sqlite.size()) {
      return std::unique_ptr<BoardStore>(
          std::make_unique<SqliteStore>(address.substr(sqlite.size())));
    }
  } catch (const std::exception& e) {
    return Error{e.what()};
  }
  return Error{"a store is sqlite:PATH or redis://HOST:PORT, not " + address};
}

}  // namespace zintra::board
