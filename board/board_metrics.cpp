/*
 * Tallies what the board server does and prints the tallies in the Prometheus text format. The
 * counting methods may run on several threads while text() reads; each method holds the one mutex
 * for its whole body, so a page shows a single consistent moment. The tallies live in memory and
 * start at zero, and only the connections gauge is overwritten rather than added to.
 */
#include "board/board_metrics.h"

#include <sstream>

namespace zintra::board {

void BoardMetrics::count_request(const std::string& route, int status) {
  const std::lock_guard lock(mutex_);
  // The first count of a pair creates its entry at zero, so a series is missing from the page
  // until it has happened once.
  ++requests_[{route, status}];
}

void BoardMetrics::count_run(Reason reason) {
  const std::lock_guard lock(mutex_);
  ++runs_[reason];
}

void BoardMetrics::time_verification(double seconds) {
  const std::lock_guard lock(mutex_);
  // Buckets are cumulative: 0.3 s adds one to the bounds 0.5, 1, 2.5, 5 and 10, while 12 s adds to
  // none and shows only under +Inf.
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    if (seconds <= bounds[i]) ++buckets_[i];
  }
  ++verifications_;
  verification_seconds_ += seconds;
}

void BoardMetrics::refuse_connection() {
  const std::lock_guard lock(mutex_);
  ++refused_connections_;
}

void BoardMetrics::open_connections(int count) {
  const std::lock_guard lock(mutex_);
  open_connections_ = count;
}

std::string BoardMetrics::text() {
  const std::lock_guard lock(mutex_);
  std::ostringstream out;
  out << "# HELP zintra_board_requests_total Requests answered, by route and status.\n"
         "# TYPE zintra_board_requests_total counter\n";
  for (const auto& [key, count] : requests_) {
    out << "zintra_board_requests_total{route=\"" << key.first << "\",status=\"" << key.second
        << "\"} " << count << '\n';
  }
  out << "# HELP zintra_board_verification_seconds Time to replay and judge a submission.\n"
         "# TYPE zintra_board_verification_seconds histogram\n";
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    out << "zintra_board_verification_seconds_bucket{le=\"" << bounds[i] << "\"} " << buckets_[i]
        << '\n';
  }
  // The +Inf bucket and the count are the same number, as the histogram format requires.
  out << "zintra_board_verification_seconds_bucket{le=\"+Inf\"} " << verifications_ << '\n'
      << "zintra_board_verification_seconds_sum " << verification_seconds_ << '\n'
      << "zintra_board_verification_seconds_count " << verifications_ << '\n';
  out << "# HELP zintra_board_runs_total Submitted runs, by verdict and reason.\n"
         "# TYPE zintra_board_runs_total counter\n";
  for (const auto& [reason, count] : runs_) {
    out << "zintra_board_runs_total{verdict=\"" << (reason == Reason::ok ? "accepted" : "refused")
        << "\",reason=\"" << name_of(reason) << "\"} " << count << '\n';
  }
  out << "# HELP zintra_board_connections Connections open now.\n"
         "# TYPE zintra_board_connections gauge\n"
         "zintra_board_connections "
      << open_connections_ << '\n'
      << "# HELP zintra_board_connections_refused_total Connections closed at accept, over the "
         "limit.\n"
         "# TYPE zintra_board_connections_refused_total counter\n"
         "zintra_board_connections_refused_total "
      << refused_connections_ << '\n';
  return out.str();
}

}  // namespace zintra::board
