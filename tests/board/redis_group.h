// A Redis primary, its replica and one Sentinel watching them, each on a free loopback port,
// started by the test and stopped with it: enough to fail over on one machine.
#pragma once

#include <string>

#include "tests/board/server_process.h"
#include "tests/support/scratch_dir.h"

namespace zintra::test {

class RedisGroup {
 public:
  RedisGroup();  // fails the test when any part does not come up
  ~RedisGroup();

  // The store address that follows this group's Sentinel.
  [[nodiscard]] std::string address() const;
  [[nodiscard]] int primary_port() const { return primary_port_; }
  [[nodiscard]] int replica_port() const { return replica_port_; }
  // The port the Sentinel names as primary now, or 0.
  [[nodiscard]] int named_primary() const;

  // Kills (SIGKILL) whichever of the two listens on `port`.
  void kill(int port);
  void stop_replica();
  void start_replica();  // and waits until it has caught up
  // Asks the Sentinel to hand the primary's role to the replica, both staying up.
  void fail_over() const;
  // Waits (up to 30 s) until the Sentinel names a primary other than `port` that says it is
  // one. False when it never did.
  [[nodiscard]] bool wait_for_new_primary(int port) const;

 private:
  [[nodiscard]] bool replica_in_step() const;
  // Each false when the server did not come up (and is then stopped).
  [[nodiscard]] bool start_redis(ChildProcess& process, int port, const std::string& replica_of);
  [[nodiscard]] bool start_sentinel(int port);
  [[nodiscard]] static bool ready_on(ChildProcess& process, const std::string& mark);
  // The port `start` came up on, trying fresh ones.
  template <class Start>
  int start_on_free_port(const char* what, Start start);

  ScratchDir dir_;
  ChildProcess primary_;
  ChildProcess replica_;
  ChildProcess sentinel_;
  int primary_port_ = 0;
  int replica_port_ = 0;
  int sentinel_port_ = 0;
};

// One command to a Redis or Sentinel on loopback (and another after it on the same connection),
// by redis-cli: its output, trimmed.
[[nodiscard]] std::string redis_cli(int port, const std::string& command,
                                    const std::string& then = {});

}  // namespace zintra::test
