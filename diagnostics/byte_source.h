// Where a reader takes its bytes from, a piece at a time: a file, a socket, bytes in memory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace zintra {

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // Up to `room` bytes into `out`; 0 at the end or on a failure.
  [[nodiscard]] virtual std::size_t read(char* out, std::size_t room) = 0;
  // Why the bytes stopped when it was not their end (a read error), if it was not.
  [[nodiscard]] virtual std::optional<std::string> failure() const { return std::nullopt; }
};

}  // namespace zintra
