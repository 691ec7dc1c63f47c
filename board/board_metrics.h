// The counters /metrics shows, in the Prometheus text format: requests by route and status,
// verification time, runs by verdict and reason, and connections open and refused.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "board/reason.h"

namespace zintra::board {

class BoardMetrics {
 public:
  void count_request(const std::string& route, int status);
  void count_run(Reason reason);
  void time_verification(double seconds);
  void refuse_connection();
  void open_connections(int count);
  [[nodiscard]] std::string text();

 private:
  static constexpr std::array<double, 9> bounds{0.01, 0.05, 0.1, 0.25, 0.5, 1, 2.5, 5, 10};
  std::mutex mutex_;
  std::map<std::pair<std::string, int>, std::int64_t> requests_;
  std::map<Reason, std::int64_t> runs_;
  std::array<std::int64_t, bounds.size()> buckets_{};
  std::int64_t verifications_ = 0;
  double verification_seconds_ = 0;
  std::int64_t refused_connections_ = 0;
  int open_connections_ = 0;
};

}  // namespace zintra::board
