// Servers the board's tests start themselves on free loopback ports, and stop: zintra-board
// (its address read from the line it prints) and redis-server.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace zintra::test {

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts the program; its standard output comes through a pipe, its errors go to `errors`.
  void start(const std::vector<std::string>& argv, const std::string& errors);
  // The next line the program prints, or "" at its end.
  std::string read_line();
  // Signals it and waits: its exit status, or 128 + the signal that ended it.
  int stop(int signal);
  [[nodiscard]] bool running() const { return pid_ > 0; }
  // Only sends it: stop() then waits.
  void signal(int signal) const;

 private:
  pid_t pid_ = -1;
  int out_ = -1;
};

// A port nothing listens on now (bound, read and closed again).
[[nodiscard]] int free_loopback_port();

class RedisServer {
 public:
  RedisServer();  // fails the test when redis-server does not answer
  ~RedisServer();
  [[nodiscard]] std::string address() const { return "redis://127.0.0.1:" + std::to_string(port_); }
  // Ends it early, as an outage would.
  void stop() { (void)process_.stop(SIGTERM); }

 private:
  ScratchDir dir_;
  ChildProcess process_;
  int port_ = 0;
};

class BoardServer {
 public:
  // `store` as --store takes it; the time comes from the clock file the test writes.
  BoardServer(std::string store, std::vector<std::string> extra = {});
  ~BoardServer();

  void start();
  int stop(int signal);  // the exit status, as ChildProcess::stop
  void signal(int signal) const { process_.signal(signal); }
  void set_time(std::int64_t unix_ms) const;
  [[nodiscard]] std::int64_t time() const { return now_; }
  [[nodiscard]] int port() const { return port_; }
  [[nodiscard]] const std::string& store() const { return store_; }
  [[nodiscard]] std::string errors() const;
  // Runs `zintra-board stats` on the same store.
  [[nodiscard]] std::string stats() const;

 private:
  ScratchDir dir_;
  std::string store_;
  std::vector<std::string> extra_;
  ChildProcess process_;
  int port_ = 0;
  mutable std::int64_t now_ = 1'766'620'800'000;
};

}  // namespace zintra::test
