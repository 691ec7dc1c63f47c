// A board service in the test's own process, on an SQLite file, with a clock the test steps;
// and the few requests a test makes of it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "board/board_service.h"
#include "board/sqlite_store.h"
#include "tests/support/scratch_dir.h"

namespace zintra::test {

class SteppedClock final : public board::BoardClock {
 public:
  [[nodiscard]] std::int64_t now_ms() override { return now; }
  std::atomic<std::int64_t> now = 1'766'620'800'000;  // 2025-12-25 00:00 UTC
};

struct Answer {
  int status = 0;
  nlohmann::json body;
  board::HttpResponse raw;
};

class BoardHarness {
 public:
  explicit BoardHarness(board::BoardSettings settings = {});

  Answer call(const std::string& method, const std::string& path, const std::string& body = "",
              const std::string& token = "", const std::string& address = "127.0.0.1");
  // A new player's token.
  std::string sign_in();
  std::string start_run(const std::string& token);
  Answer finish(const std::string& token, const std::string& run_id, const std::string& sha256,
                int points);
  // The mark a progress report is answered with: what the page writes into its recording.
  std::string witness(const std::string& token, const std::string& run_id,
                      const std::string& state);
  Answer submit(const std::string& token, const std::string& run_id, const std::string& recording);

  SteppedClock clock;
  ScratchDir dir;
  board::SqliteStore store;
  board::VerificationPool pool;
  board::BoardService service;
};

}  // namespace zintra::test
