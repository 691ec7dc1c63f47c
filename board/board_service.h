// The board's routes as plain functions: decode and check a request, verify a run by replaying
// it, store, answer. The HTTP server only carries requests to handle() and answers back.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "board/board_clock.h"
#include "board/board_metrics.h"
#include "board/board_settings.h"
#include "board/board_store.h"
#include "board/cpu_budget.h"
#include "board/http_exchange.h"
#include "board/rate_limiter.h"
#include "board/recording_keeper.h"
#include "board/sign_in_work.h"
#include "board/verification_pool.h"
#include "board/witness_marks.h"
#include "services/game_files.h"

namespace zintra::board {

class BoardService {
 public:
  BoardService(BoardStore& store, BoardClock& clock, const GameFiles& files, VerificationPool& pool,
               BoardSettings settings);

  [[nodiscard]] HttpResponse handle(const HttpRequest& request);
  // What the front needs before it reads a body: the most its route reads, and whether the
  // route replays (it then runs apart from the quick routes).
  [[nodiscard]] std::size_t body_limit(const HttpRequest& head) const;
  [[nodiscard]] bool replays(const HttpRequest& head) const;
  // From now on /healthz answers 503, so a balancer sends new requests elsewhere.
  void drain() { draining_ = true; }
  // Hands out the live object, not a copy: the reference is good only while the service exists.
  [[nodiscard]] BoardMetrics& metrics() { return metrics_; }

 private:
  // A request on its way through a route: what the route's row had checked.
  struct Call {
    const HttpRequest& request;
    std::vector<std::string> parts;  // the path's segments
    std::string address;             // the client's
    std::optional<PlayerRecord> player;
  };
  enum class Token : std::uint8_t { none, optional, needed };
  struct Route {
    const char* method;
    const char* pattern;  // "{...}" stands for any one segment; also the route's metrics name
    HttpResponse (BoardService::*handler)(const Call&);
    Token token;
    bool limited;  // by the requests per address and player
    std::size_t BoardSettings::*most_body;
    bool replays;
  };
  static const std::array<Route, 15> routes;
  struct Match {
    const Route* route = nullptr;
    const Route* other_method = nullptr;  // the path's route, when the method is not its own
  };
  [[nodiscard]] static Match match(const HttpRequest& request);

  HttpResponse route(const HttpRequest& request, const Route& route);
  HttpResponse sign_in(const Call& call);
  HttpResponse sign_in_challenge(const Call& call);
  HttpResponse who_am_i(const Call& call);
  HttpResponse rename(const Call& call);
  HttpResponse start_run(const Call& call);
  HttpResponse finish_run(const Call& call);
  HttpResponse witness_run(const Call& call);
  HttpResponse submit(const Call& call);
  HttpResponse board(const Call& call);
  HttpResponse event(const Call& call);
  HttpResponse recording(const Call& call);
  HttpResponse forget(const Call& call);
  void keep_watchable(const std::string& run_id, const std::string& recording,
                      const std::vector<std::string>& run_boards);
  HttpResponse health(const Call& call);
  HttpResponse live(const Call& call);
  HttpResponse metrics_text(const Call& call);
  [[nodiscard]] bool store_answers();
  // The marks' key, from the store the first time it is needed.
  [[nodiscard]] const WitnessMarks& witness_marks();
  HttpResponse busy(const std::string& detail);
  [[nodiscard]] std::int64_t most_game_us(const RunRecord& run, std::int64_t arrived_ms) const;
  HttpResponse spend_with(const RunRecord& run, const Finding& finding, std::optional<int> points);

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
  SignInWork sign_in_work_;
  RateLimiter submissions_;
  CpuBudget player_cpu_;
  CpuBudget address_cpu_;
  std::atomic<bool> draining_{false};
  // The store's last health probe, kept a moment so a flood of probes is not a flood of writes.
  std::mutex probe_mutex_;
  std::chrono::steady_clock::time_point probed_at_{};
  bool store_answered_ = false;
  std::mutex witness_mutex_;
  std::optional<WitnessMarks> witness_marks_;
};

}  // namespace zintra::board
