/*
 * Picks the engine by the address's prefix and constructs it from the rest: a path taken whole for
 * SQLite, a host and optional port for Redis. Addresses it cannot read and exceptions thrown while
 * a store is built both come back as an Error.
 */
#include "board/store_address.h"

#include <charconv>
#include <exception>

#include "board/redis_store.h"
#include "board/sqlite_store.h"

namespace zintra::board {

Result<std::unique_ptr<BoardStore>> open_store(const std::string& address) {
  constexpr std::string_view sqlite = "sqlite:";
  try {
    // A bare "sqlite:" has no path, so it falls through to the last error.
    if (address.compare(0, sqlite.size(), sqlite) == 0 && address.size() > sqlite.size()) {
      return std::unique_ptr<BoardStore>(
          std::make_unique<SqliteStore>(address.substr(sqlite.size())));
    }
    constexpr std::string_view redis = "redis://";
    if (address.compare(0, redis.size(), redis) == 0) {
      const std::string rest = address.substr(redis.size());
      const std::size_t colon = rest.rfind(':');
      int port = 6379;
      if (colon != std::string::npos) {
        const std::string digits = rest.substr(colon + 1);
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
        // The end check refuses trailing characters: "63x" parses as 63 but stops at the x.
        if (ec != std::errc{} || end != digits.data() + digits.size() || port <= 0 || port > 65535)
          return Error{"bad port in " + address};
      }
      const std::string host = colon == std::string::npos ? rest : rest.substr(0, colon);
      if (host.empty()) return Error{"no host in " + address};
      return std::unique_ptr<BoardStore>(std::make_unique<RedisStore>(host, port));
    }
  } catch (const std::exception& e) {
    return Error{e.what()};
  }
  return Error{"a store is sqlite:PATH or redis://HOST:PORT, not " + address};
}

}  // namespace zintra::board
