// Where the Redis store finds its primary: one fixed address, or whatever the Sentinels of a
// monitored group name now. Asked again whenever the store has reason to doubt its answer.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zintra::board {

struct RedisEndpoint {
  std::string host;
  int port = 0;

  [[nodiscard]] std::string text() const { return host + ":" + std::to_string(port); }
  bool operator==(const RedisEndpoint&) const = default;
};

class RedisPrimary {
 public:
  explicit RedisPrimary(RedisEndpoint fixed);
  RedisPrimary(std::vector<RedisEndpoint> sentinels, std::string group);

  // The primary's address as the first Sentinel that answers names it; nothing when none does.
  [[nodiscard]] std::optional<RedisEndpoint> find() const;
  // Sentinels hand out addresses that move, so a connection must check it reached a primary.
  [[nodiscard]] bool follows_sentinels() const { return !sentinels_.empty(); }
  [[nodiscard]] std::string description() const;

 private:
  [[nodiscard]] std::optional<RedisEndpoint> ask(const RedisEndpoint& sentinel) const;

  RedisEndpoint fixed_;
  std::vector<RedisEndpoint> sentinels_;
  std::string group_;
};

}  // namespace zintra::board
