// One game at a time for each player: the first launch holds a lock in the data folder and
// listens; a later launch finds the lock held, calls the holder forward and goes.
//
// The lock is flock(2) on "instance.lock", which the system lets go of when the holder ends,
// however it ends. The call is a byte written into the FIFO "instance.call" beside it, which the
// holder opens before it takes the lock, so that a launch which finds the lock held always finds
// a reader. Both live in the player's own data folder, which nobody else may write.
#pragma once

#include <string>

namespace zintra {

class InstanceLock {
 public:
  enum class Outcome {
    held,           // this launch is the game; wait_for_call() hears later launches
    called_holder,  // another launch is the game, and has been called forward
    unavailable,    // no lock could be had (see problem()): this launch plays on its own
  };

  explicit InstanceLock(const std::string& folder);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  [[nodiscard]] Outcome outcome() const { return outcome_; }
  [[nodiscard]] const std::string& problem() const { return problem_; }

  // Held only, on a thread of its own: blocks until a later launch calls (true) or stop() is
  // called (false).
  [[nodiscard]] bool wait_for_call();
  // From any thread: wait_for_call() returns false, now and from then on.
  void stop();

 private:
  void take(const std::string& folder);
  void call_holder(const std::string& folder);

  Outcome outcome_ = Outcome::unavailable;
  std::string problem_;
  int lock_fd_ = -1;
  int call_fd_ = -1;
  int stop_read_fd_ = -1;
  int stop_write_fd_ = -1;
};

}  // namespace zintra
