// A fixed number of threads that replay submissions, with a bounded queue in front: when both
// are full a submission is turned away at once instead of waiting without end. The queue is in
// order of priority, then of arrival: a player who has cost little goes before one who has
// cost much.
#pragma once

#include <array>
#include <condition_variable>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "board/run_replay.h"

namespace zintra::board {

class VerificationPool {
 public:
  VerificationPool(int workers, std::size_t most_waiting);
  ~VerificationPool();
  VerificationPool(const VerificationPool&) = delete;
  VerificationPool& operator=(const VerificationPool&) = delete;

  // Lower `priority` goes first. Nothing when every worker is taken and the queue is full of
  // jobs that go first; a full queue drops its last job for one that goes before it (that job's
  // future then holds a broken promise).
  [[nodiscard]] std::optional<std::future<ReplayOutcome>> submit(std::function<ReplayOutcome()> job,
                                                                 double priority = 0);
  // Called (on the submitting thread) each time a job has joined the queue, so a test can
  // wait for that instead of sleeping.
  void on_queued(std::function<void()> hook);
  // How long a job of this priority queued now would wait for a worker: the jobs ahead of it,
  // each at the recent mean time of jobs that went as early (a costly upload's long replays do
  // not count against the cheap jobs queued before it).
  [[nodiscard]] double expected_wait_seconds(double priority = 0);

 private:
  struct Done {
    double priority = 0;
    double seconds = 0;
  };
  void work();
  void note_done(double priority, double seconds);
  [[nodiscard]] double recent_mean_seconds(double priority) const;

  std::size_t most_waiting_;
  int workers_;
  static constexpr std::size_t remembered = 32;
  std::array<Done, remembered> recent_{};
  std::size_t done_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::multimap<double, std::packaged_task<ReplayOutcome()>> waiting_;
  bool stopping_ = false;
  std::function<void()> queued_;
  std::vector<std::thread> threads_;
};

}  // namespace zintra::board
