// Token buckets kept where every board server sees them, so a limit holds across all of them.
#pragma once

#include <cstdint>
#include <string>

namespace zintra::board {

class TokenBuckets {
 public:
  virtual ~TokenBuckets() = default;
  // Takes `cost` tokens from the bucket `key` (full at `capacity`, refilled at `per_second`)
  // when it holds at least `need`: 0 when it did, else the whole seconds until it would.
  // Throws when the buckets cannot be reached, and the caller counts on its own.
  [[nodiscard]] virtual std::int64_t take_tokens(const std::string& key, double capacity,
                                                 double per_second, double cost, double need) = 0;
};

}  // namespace zintra::board
