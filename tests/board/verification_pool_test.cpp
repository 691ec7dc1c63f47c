// The verifiers' queue: the wait it expects for a job counts the jobs ahead of it at the time
// jobs that went as early took, so a crowd of costly replays does not make a cheap job look late
// (and be turned away busy).
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "board/verification_pool.h"

namespace zintra::test {
namespace {

using board::ReplayOutcome;

// A job that holds its worker for about `seconds`.
std::function<ReplayOutcome()> working_for(double seconds) {
  return [seconds] {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return ReplayOutcome{};
  };
}

TEST(VerificationPool, ExpectsAWaitFromTheJobsThatGoAsEarly) {
  board::VerificationPool pool(1, 16);
  // Costly uploads (which go last) and cheap players' jobs, in turn.
  for (int i = 0; i < 6; ++i) {
    pool.submit(working_for(0.1), 10)->get();
    pool.submit(working_for(0), 0)->get();
  }
  // The worker held, four cheap jobs queued behind it.
  std::promise<void> holding;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::future<ReplayOutcome> held = *pool.submit(
      [&holding, released] {
        holding.set_value();
        released.wait();
        return ReplayOutcome{};
      },
      0);
  holding.get_future().wait();
  std::vector<std::future<ReplayOutcome>> queued;
  for (int i = 0; i < 4; ++i)
    queued.push_back(*pool.submit(working_for(0), 0));

  // A cheap newcomer waits for four cheap jobs; a costly one for the same four, at the time of
  // all recent jobs, costly ones included.
  EXPECT_LT(pool.expected_wait_seconds(0), 0.02);
  EXPECT_GT(pool.expected_wait_seconds(10), 0.1);
  release.set_value();
  held.get();
  for (std::future<ReplayOutcome>& f : queued)
    f.get();
}

}  // namespace
}  // namespace zintra::test
