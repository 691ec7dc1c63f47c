// The server's clock. The real one reads the system's time; a test starts the server with
// --clock-file and steps time by writing the file, which no request can reach.
#pragma once

#include <cstdint>
#include <string>

namespace zintra::board {

class BoardClock {
 public:
  virtual ~BoardClock() = default;
  // Milliseconds since 1970-01-01 UTC.
  [[nodiscard]] virtual std::int64_t now_ms() = 0;
};

class SystemClock final : public BoardClock {
 public:
  [[nodiscard]] std::int64_t now_ms() override;
};

// The time is the number of milliseconds the file holds, read at every call.
class FileClock final : public BoardClock {
 public:
  explicit FileClock(std::string path) : path_(std::move(path)) {}
  [[nodiscard]] std::int64_t now_ms() override;

 private:
  std::string path_;
};

}  // namespace zintra::board
