// One game at a time for each player: the first launch holds a lock in the data folder and
// listens; a later launch finds the lock held, calls the holder forward and goes.
//
// The lock is "instance.lock" in the data folder, open with no sharing of writes: Windows lets
// go of it when the holder ends, however it ends, and the holder's process id in it lets a later
// launch hand it the right to come to the foreground. The call is a named event of the session,
// named after the folder, which the holder makes before it takes the lock, so that a launch which
// finds the lock held always finds the event.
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
  void call_holder(const std::wstring& lock_path);

  Outcome outcome_ = Outcome::unavailable;
  std::string problem_;
  void* lock_ = nullptr;  // HANDLEs, kept out of the header so that it needs no windows.h
  void* call_ = nullptr;
  void* stop_ = nullptr;
};

}  // namespace zintra
