// The board's routes as plain functions: decode and check a request, verify a run by replaying
// it, store, answer. The HTTP server only carries requests to handle() and answers back.
#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "board/board_clock.h"
#include "board/board_metrics.h"
#include "board/board_settings.h"
#include "board/board_store.h"
#include "board/http_exchange.h"
#include "board/rate_limiter.h"
#include "board/recording_keeper.h"
#include "board/verification_pool.h"
#include "services/game_files.h"

namespace zintra::board {

class BoardService {
 public:
  BoardService(BoardStore& store, BoardClock& clock, const GameFiles& files, VerificationPool& pool,
               BoardSettings settings);

  [[nodiscard]] HttpResponse handle(const HttpRequest& request);
  // From now on /healthz answers 503, so a balancer sends new requests elsewhere.
  void drain() { draining_ = true; }
  [[nodiscard]] BoardMetrics& metrics() { return metrics_; }

 private:
  HttpResponse route(const HttpRequest& request, std::string& route_name);
  HttpResponse sign_in(const std::string& address);
  HttpResponse who_am_i(const PlayerRecord& player);
  HttpResponse rename(const PlayerRecord& player);
  HttpResponse start_run(const PlayerRecord& player);
  HttpResponse finish_run(const HttpRequest& request, const PlayerRecord& player,
                          const std::string& run_id);
  HttpResponse submit(const HttpRequest& request, const PlayerRecord& player);
  HttpResponse board(const HttpRequest& request, const std::string& scope,
                     const std::optional<PlayerRecord>& player);
  HttpResponse event(const HttpRequest& request);
  HttpResponse recording(const HttpRequest& request, const std::string& run_id);
  HttpResponse forget(const PlayerRecord& player);
  void keep_watchable(const std::string& run_id, const std::string& recording,
                      const std::vector<std::string>& run_boards);
  HttpResponse health();

  [[nodiscard]] std::optional<PlayerRecord> signed_in(const HttpRequest& request);
  [[nodiscard]] std::string client_address(const HttpRequest& request) const;
  HttpResponse verdict(Reason reason, const std::string& detail, const std::string& run_id = {},
                       std::optional<int> points = std::nullopt);
  HttpResponse accepted(const PlayerRecord& player, const RunRecord& run, int points,
                        const std::string& recording);
  void allow_origin(const HttpRequest& request, HttpResponse& response) const;

  BoardStore& store_;
  BoardClock& clock_;
  const GameFiles& files_;
  VerificationPool& pool_;
  BoardSettings settings_;
  BoardMetrics metrics_;
  RecordingKeeper keeper_;
  RateLimiter per_address_;
  RateLimiter per_player_;
  RateLimiter sign_ins_;
  RateLimiter submissions_;
  std::atomic<bool> draining_{false};
};

}  // namespace zintra::board
