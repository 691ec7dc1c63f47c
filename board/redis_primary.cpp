/*
 * Gives the address of the Redis primary: the fixed endpoint when no Sentinels were given, or else
 * what the first Sentinel with a usable answer reports for the group. Nothing is cached, so each
 * search asks again and can follow a failover. A failure at one Sentinel only moves the search to
 * the next.
 */
#include "board/redis_primary.h"

#include <hiredis/hiredis.h>

#include <memory>

namespace zintra::board {
namespace {

// A Sentinel on the same network answers at once; one that does not is skipped quickly.
constexpr timeval sentinel_timeout{0, 500'000};

}  // namespace

RedisPrimary::RedisPrimary(RedisEndpoint fixed) : fixed_(std::move(fixed)) {}

RedisPrimary::RedisPrimary(std::vector<RedisEndpoint> sentinels, std::string group)
    : sentinels_(std::move(sentinels)), group_(std::move(group)) {}

std::optional<RedisEndpoint> RedisPrimary::find() const {
  if (sentinels_.empty()) return fixed_;
  for (const RedisEndpoint& s : sentinels_) {
    if (std::optional<RedisEndpoint> found = ask(s)) return found;
  }
  return std::nullopt;
}

std::optional<RedisEndpoint> RedisPrimary::ask(const RedisEndpoint& sentinel) const {
  const std::unique_ptr<redisContext, void (*)(redisContext*)> c(
      redisConnectWithTimeout(sentinel.host.c_str(), sentinel.port, sentinel_timeout), redisFree);
  if (c == nullptr || c->err != 0) return std::nullopt;
  // The connect timeout covers only connecting; this one bounds the wait for the reply.
  redisSetTimeout(c.get(), sentinel_timeout);
  // The name goes with its length, so spaces in it cannot split the argument.
  const std::unique_ptr<redisReply, void (*)(void*)> reply(
      static_cast<redisReply*>(redisCommand(c.get(), "SENTINEL get-master-addr-by-name %b",
                                            group_.data(), group_.size())),
      freeReplyObject);
  // A Sentinel that does not know the group replies with nil, which counts as no answer.
  if (reply == nullptr || reply->type != REDIS_REPLY_ARRAY || reply->elements != 2) {
    return std::nullopt;
  }
  const redisReply* host = reply->element[0];
  const redisReply* port = reply->element[1];
  if (host->type != REDIS_REPLY_STRING || port->type != REDIS_REPLY_STRING) return std::nullopt;
  try {
    // A port that is no number, or too large for an int, throws and is treated alike.
    return RedisEndpoint{std::string(host->str, host->len), std::stoi(std::string(port->str))};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string RedisPrimary::description() const {
  if (sentinels_.empty()) return fixed_.text();
  std::string out = "the primary of " + group_ + " (Sentinels";
  for (const RedisEndpoint& s : sentinels_)
    out.append(" ").append(s.text());
  return out + ")";
}

}  // namespace zintra::board
