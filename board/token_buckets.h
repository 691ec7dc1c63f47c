// Token buckets kept where every board server sees them, so a limit holds across all of them.
#pragma once

#include <cstdint>
#include <string>

namespace zintra::board {

struct BucketAnswer {
  std::int64_t wait = 0;  // 0 when taken, else the whole seconds until it would be
  double left = 0;        // the tokens in the bucket after
};

class TokenBuckets {
 public:
  virtual ~TokenBuckets() = default;
  // Takes `cost` tokens from the bucket `key` (full at `capacity`, refilled at `per_second`)
  // when it holds at least `need`. Throws when the buckets cannot be reached, and the caller
  // counts on its own.
  [[nodiscard]] virtual BucketAnswer take_tokens(const std::string& key, double capacity,
                                                 double per_second, double cost, double need) = 0;
};

}  // namespace zintra::board
