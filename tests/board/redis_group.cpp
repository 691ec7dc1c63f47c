/*
 * Runs a small Redis replication setup as child processes and steers it with redis-cli commands.
 * The servers come up in the order primary, replica, Sentinel, because the later ones are told the
 * primary's port. A server counts as started once its output shows a known line, but replication
 * takes longer, so its state is polled separately. The stored ports stay with their processes and
 * do not swap after a failover; who holds the primary's role now has to be asked of the Sentinel.
 */
#include "tests/board/redis_group.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "tests/support/command_output.h"

namespace zintra::test {
namespace {

using Clock = std::chrono::steady_clock;

// Polls `done` until it holds or `most` passes.
template <class Done>
bool eventually(Done done, std::chrono::seconds most = std::chrono::seconds(30)) {
  const auto end = Clock::now() + most;
  while (Clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // One last try after the deadline, so a condition that came true during the final sleep still
  // counts.
  return done();
}

}  // namespace

// A lone command is passed as redis-cli's arguments; a pair is piped to its input by printf, one
// per line. The text goes into the shell line as it stands, so it must not contain characters that
// the shell or printf would interpret. Error output is dropped.
std::string redis_cli(int port, const std::string& command, const std::string& then) {
  // A second command goes in on the same connection, after the first.
  const std::string line = (then.empty() ? "" : "printf '" + command + "\\n" + then + "\\n' | ") +
                           "redis-cli -h 127.0.0.1 -p " + std::to_string(port) + " " +
                           (then.empty() ? command : "") + " 2>/dev/null";
  std::string text = command_output(line).text;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    text.pop_back();
  return text;
}

bool RedisGroup::start_redis(ChildProcess& process, int port, const std::string& replica_of) {
  // Scheduled saves and the append-only file are both off. The servers share one directory, so the
  // dump file's name carries the port. A sync delay of 0 lets a replica's first copy begin at
  // once, and without daemonizing the server stays the child process that stop() can reach.
  std::vector<std::string> argv{"/usr/bin/redis-server",
                                "--port",
                                std::to_string(port),
                                "--bind",
                                "127.0.0.1",
                                "--save",
                                "",
                                "--appendonly",
                                "no",
                                "--dir",
                                dir_.path(),
                                "--dbfilename",
                                "dump-" + std::to_string(port) + ".rdb",
                                "--repl-diskless-sync-delay",
                                "0",
                                "--daemonize",
                                "no"};
  if (!replica_of.empty()) {
    argv.insert(argv.end(), {"--replicaof", "127.0.0.1", replica_of});
  }
  process.start(argv, dir_.path_of("redis-" + std::to_string(port) + ".txt"));
  return ready_on(process, "Ready to accept connections");
}

// The file is written anew for each port tried. The 1 after the primary's port is the quorum: a
// lone Sentinel must be able to declare the primary down by itself.
bool RedisGroup::start_sentinel(int port) {
  // Quick to call a primary down: the tests fail over within seconds.
  dir_.put("sentinel.conf", "port " + std::to_string(port) + "\nbind 127.0.0.1\ndir " +
                                dir_.path() + "\nsentinel monitor zintra 127.0.0.1 " +
                                std::to_string(primary_port_) +
                                " 1\n"
                                "sentinel down-after-milliseconds zintra 500\n"
                                "sentinel failover-timeout zintra 3000\n");
  sentinel_.start({"/usr/bin/redis-sentinel", dir_.path_of("sentinel.conf")},
                  dir_.path_of("sentinel.txt"));
  return ready_on(sentinel_, "+monitor master");
}

bool RedisGroup::ready_on(ChildProcess& process, const std::string& mark) {
  // An empty string from read_line() ends the wait as a failure. The process is then killed, so a
  // half-started server does not linger while the next port is tried.
  for (std::string line; !(line = process.read_line()).empty();) {
    if (line.find(mark) != std::string::npos) return true;
  }
  (void)process.stop(SIGKILL);
  return false;
}

template <class Start>
int RedisGroup::start_on_free_port(const char* what, Start start) {
  // Another test may take a port between our probe and the server's bind: try another one.
  for (int attempt = 0; attempt < 5; ++attempt) {
    const int port = free_loopback_port();
    if (start(port)) return port;
  }
  // ADD_FAILURE() marks the test as failed but does not stop it, so the caller carries on with
  // port 0.
  ADD_FAILURE() << what << " did not start on any of five free ports";
  return 0;
}

RedisGroup::RedisGroup() {
  primary_port_ = start_on_free_port("the primary",
                                     [this](int port) { return start_redis(primary_, port, ""); });
  // The lambda reads primary_port_ when it runs, so the primary must have been started by then.
  replica_port_ = start_on_free_port("the replica", [this](int port) {
    return start_redis(replica_, port, std::to_string(primary_port_));
  });
  EXPECT_TRUE(replica_in_step()) << "the replica never caught up";
  sentinel_port_ =
      start_on_free_port("the Sentinel", [this](int port) { return start_sentinel(port); });
  // Until then it would find no replica fit to promote.
  EXPECT_TRUE(eventually([this] {
    // When its output is not a terminal, redis-cli prints a field's name and its value on separate
    // lines, which is why the search text has a line break before "ok".
    const std::string seen = redis_cli(sentinel_port_, "SENTINEL replicas zintra");
    return seen.find(std::to_string(replica_port_)) != std::string::npos &&
           seen.find("master-link-status\nok") != std::string::npos;
  })) << "the Sentinel never saw the replica in step: "
      << dir_.get("sentinel.txt") << redis_cli(sentinel_port_, "SENTINEL replicas zintra");
}

RedisGroup::~RedisGroup() {
  (void)sentinel_.stop(SIGKILL);
  (void)replica_.stop(SIGKILL);
  (void)primary_.stop(SIGKILL);
}

// The name at the end must match the one in the "sentinel monitor" line of the configuration.
std::string RedisGroup::address() const {
  return "redis-sentinel://127.0.0.1:" + std::to_string(sentinel_port_) + "/zintra";
}

int RedisGroup::named_primary() const {
  const std::string answer = redis_cli(sentinel_port_, "SENTINEL get-master-addr-by-name zintra");
  const std::size_t line = answer.find('\n');
  if (line == std::string::npos) return 0;
  try {
    return std::stoi(answer.substr(line + 1));
  } catch (const std::exception&) {
    return 0;
  }
}

// Any port other than primary_port_ selects the replica's process. After a failover, the new
// primary is therefore killed by passing the port it has had from the start.
void RedisGroup::kill(int port) {
  (void)(port == primary_port_ ? primary_ : replica_).stop(SIGKILL);
}

void RedisGroup::stop_replica() {
  (void)replica_.stop(SIGKILL);
}

void RedisGroup::start_replica() {
  // Comes back on its old port as a replica of the first primary, whichever server holds the role
  // now.
  EXPECT_TRUE(start_redis(replica_, replica_port_, std::to_string(primary_port_)))
      << "the replica did not come back on " << replica_port_;
  EXPECT_TRUE(replica_in_step()) << "the replica never caught up";
}

bool RedisGroup::replica_in_step() const {
  return eventually([this] {
    // A replica that has synced is sent writes only from its first acknowledgement on.
    const std::string waited = redis_cli(primary_port_, "SET probe 1", "WAIT 1 200");
    // WAIT covers the writes of its own connection, so both commands must share one. The output is
    // "OK" and then the number of replicas that acknowledged within 200 ms, so a final 1 means
    // that the replica has the probe.
    return waited.size() >= 1 && waited.back() == '1';
  });
}

void RedisGroup::fail_over() const {
  // OK means that the failover has begun, not that it is over; wait_for_new_primary() tells when
  // the role has moved.
  EXPECT_EQ(redis_cli(sentinel_port_, "SENTINEL FAILOVER zintra"), "OK");
}

bool RedisGroup::wait_for_new_primary(int port) const {
  return eventually([&] {
    const int now = named_primary();
    // 0 means that the Sentinel gave no usable answer, so the polling goes on. The named server is
    // then asked for its own role, since the Sentinel's word alone would not show that it acts as
    // primary.
    if (now == 0 || now == port) return false;
    return redis_cli(now, "ROLE").rfind("master", 0) == 0;
  });
}

}  // namespace zintra::test
