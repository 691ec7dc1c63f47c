/*
 * Runs replay jobs on worker threads, taking them from a bounded queue sorted by priority. submit
 * queues a job and hands back its future; a worker takes the first job, runs it without the lock,
 * then records how long it took. Those times feed the wait estimate. One mutex guards the queue,
 * the stop flag, the hook and the recorded times.
 */
#include "board/verification_pool.h"

#include <algorithm>
#include <chrono>
#include <iterator>

namespace zintra::board {

// workers_ is kept at 1 or more because expected_wait_seconds divides by it. The threads use the
// other members at once, which is why threads_ is declared last and so built last.
VerificationPool::VerificationPool(int workers, std::size_t most_waiting)
    : most_waiting_(most_waiting), workers_(std::max(workers, 1)) {
  for (int i = 0; i < workers; ++i)
    threads_.emplace_back([this] { work(); });
}

VerificationPool::~VerificationPool() {
  {
    // Set under the lock so that a worker between testing the flag and going to sleep cannot miss
    // the wake-up.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_)
    t.join();
}

std::optional<std::future<ReplayOutcome>> VerificationPool::submit(
    std::function<ReplayOutcome()> job, double priority) {
  std::packaged_task<ReplayOutcome()> task(std::move(job));
  std::future<ReplayOutcome> done = task.get_future();
  std::function<void()> queued;
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) return std::nullopt;
    if (waiting_.size() >= most_waiting_) {
      const auto last = std::prev(waiting_.end());
      // With 1, 3 and 5 filling the queue, a job of priority 4 pushes out the 5, but another 5 is
      // refused: on a tie the job already queued stays.
      if (last->first <= priority) return std::nullopt;
      waiting_.erase(last);
    }
    waiting_.emplace(priority, std::move(task));  // after those of the same priority
    // Copied under the lock and called after it is released, so the hook may call back into the
    // pool without a deadlock.
    queued = queued_;
  }
  wake_.notify_one();
  if (queued) queued();
  return done;
}

double VerificationPool::expected_wait_seconds(double priority) {
  const std::lock_guard lock(mutex_);
  // upper_bound also counts jobs of equal priority, since a new job goes behind them. With 0, 0
  // and 2 queued, a mean of 3 s and 2 workers, priority 0 waits 2 * 3 / 2 = 3 s.
  const auto ahead = std::distance(waiting_.begin(), waiting_.upper_bound(priority));
  return static_cast<double>(ahead) * recent_mean_seconds(priority) / workers_;
}

// Call with mutex_ held. The slots form a ring: the 33rd job overwrites the first.
void VerificationPool::note_done(double priority, double seconds) {
  recent_[done_++ % remembered] = Done{priority, seconds};
}

// Of the last jobs, those that went no later than `priority`; all of them when there are none.
double VerificationPool::recent_mean_seconds(double priority) const {
  const std::size_t known = std::min(done_, remembered);
  double all = 0;
  double early = 0;
  std::size_t early_count = 0;
  for (std::size_t i = 0; i < known; ++i) {
    all += recent_[i].seconds;
    if (recent_[i].priority <= priority) {
      early += recent_[i].seconds;
      ++early_count;
    }
  }
  if (early_count > 0) return early / static_cast<double>(early_count);
  return known > 0 ? all / static_cast<double>(known) : 0;
}

void VerificationPool::on_queued(std::function<void()> hook) {
  const std::lock_guard lock(mutex_);
  queued_ = std::move(hook);
}

// Queued jobs still run when the pool stops, so no waiting request is left without an answer.
void VerificationPool::work() {
  for (;;) {
    std::packaged_task<ReplayOutcome()> task;
    double priority = 0;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      // Reached with an empty queue only when stopping, so the queue is drained before a worker
      // leaves.
      if (waiting_.empty()) return;
      priority = waiting_.begin()->first;
      task = std::move(waiting_.begin()->second);
      waiting_.erase(waiting_.begin());
    }
    const auto started = std::chrono::steady_clock::now();
    // Runs outside the lock so others can queue and take jobs meanwhile. An exception from the job
    // goes into its future and does not end the thread.
    task();
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::lock_guard lock(mutex_);
    note_done(priority, took);
  }
}

}  // namespace zintra::board
