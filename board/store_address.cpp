/*
 * Turns an address string into an open store. open_store picks the engine by prefix, the helpers
 * parse what follows it, and the parsed endpoints go to the store's constructor. Parse failures
 * travel back as Error values, while exceptions thrown during construction are caught and turned
 * into the same kind of Error, so a caller has one way to learn of both.
 */
#include "board/store_address.h"

#include <charconv>
#include <exception>
#include <string_view>
#include <vector>

#include "board/redis_store.h"
#include "board/sqlite_store.h"

namespace zintra::board {
namespace {

bool starts_with(const std::string& text, std::string_view start) {
  return text.compare(0, start.size(), start) == 0;
}

// The text after the last colon is the port; without a colon the default stands. "db:7000" gives
// host "db" and port 7000, while "db:" is refused because no digits follow the colon.
Result<RedisEndpoint> endpoint_of(const std::string& text, int default_port) {
  const std::size_t colon = text.rfind(':');
  int port = default_port;
  if (colon != std::string::npos) {
    const std::string digits = text.substr(colon + 1);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // The `end` test refuses trailing text such as "6379x", which from_chars would otherwise
    // accept up to the x. A minus sign parses, so the range test is what stops negative ports.
    if (ec != std::errc{} || end != digits.data() + digits.size() || port <= 0 || port > 65535)
      return Error{"bad port in " + text};
  }
  std::string host = colon == std::string::npos ? text : text.substr(0, colon);
  if (host.empty()) return Error{"no host in " + text};
  return RedisEndpoint{std::move(host), port};
}

Result<RedisPrimary> sentinels_of(const std::string& rest) {
  const std::size_t slash = rest.find('/');
  if (slash == std::string::npos || slash + 1 >= rest.size()) {
    return Error{"a Sentinel address ends in /NAME, the group they watch"};
  }
  std::vector<RedisEndpoint> sentinels;
  const std::string list = rest.substr(0, slash);
  // `<=` lets the loop see an empty last piece. For "a," the second pass starts at 2, the list's
  // size, and endpoint_of refuses the empty host. An empty list fails the same way, so at least
  // one Sentinel is present after the loop. For "a:1,b" the last pass leaves `at` at 6, past the
  // size of 5, which ends it.
  for (std::size_t at = 0; at <= list.size();) {
    const std::size_t comma = std::min(list.find(',', at), list.size());
    Result<RedisEndpoint> one = endpoint_of(list.substr(at, comma - at), 26379);
    if (!one) return Error{one.error()};
    sentinels.push_back(*one);
    at = comma + 1;
  }
  return RedisPrimary(std::move(sentinels), rest.substr(slash + 1));
}

}  // namespace

Result<std::unique_ptr<BoardStore>> open_store(const std::string& address,
                                               const StoreTuning& tuning) {
  constexpr std::string_view sqlite = "sqlite:";
  constexpr std::string_view redis = "redis://";
  constexpr std::string_view sentinel = "redis-sentinel://";
  try {
    // A bare "sqlite:" with no path falls through to the message at the end that lists the
    // accepted forms.
    if (starts_with(address, sqlite) && address.size() > sqlite.size()) {
      return std::unique_ptr<BoardStore>(
          std::make_unique<SqliteStore>(address.substr(sqlite.size())));
    }
    if (starts_with(address, redis)) {
      Result<RedisEndpoint> at = endpoint_of(address.substr(redis.size()), 6379);
      if (!at) return Error{at.error()};
      return std::unique_ptr<BoardStore>(std::make_unique<RedisStore>(
          RedisPrimary(*at), RedisOptions{64, tuning.replicas.value_or(0), tuning.replica_wait}));
    }
    if (starts_with(address, sentinel)) {
      Result<RedisPrimary> primary = sentinels_of(address.substr(sentinel.size()));
      if (!primary) return Error{primary.error()};
      // Only an unset count becomes 1 here; an explicit 0 in the tuning stays 0.
      return std::unique_ptr<BoardStore>(std::make_unique<RedisStore>(
          std::move(*primary), RedisOptions{64, tuning.replicas.value_or(1), tuning.replica_wait}));
    }
  } catch (const std::exception& e) {
    return Error{e.what()};
  }
  return Error{
      "a store is sqlite:PATH, redis://HOST:PORT or "
      "redis-sentinel://HOST:PORT[,HOST:PORT...]/NAME, not " +
      address};
}

}  // namespace zintra::board
