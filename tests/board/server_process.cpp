/*
 * Forks and execs programs with their standard output on a pipe, and builds a Redis server and a
 * board server on that. Both constructors block on lines from the pipe until the child reports
 * itself up, and both destructors stop it. A board server can be stopped and started again on the
 * same store, but its port is read anew each time.
 */
#include "tests/board/server_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <thread>

#include "tests/support/command_output.h"

namespace zintra::test {

ChildProcess::~ChildProcess() {
  if (running()) (void)stop(SIGKILL);
}

void ChildProcess::start(const std::vector<std::string>& argv, const std::string& errors) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  pid_ = fork();
  ASSERT_GE(pid_, 0);
  if (pid_ == 0) {
    dup2(pipe_ends[1], STDOUT_FILENO);
    // Appending keeps the errors of earlier starts, so a restart or another attempt adds to the
    // same file.
    const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (err >= 0) dup2(err, STDERR_FILENO);
    close(pipe_ends[0]);
    std::vector<char*> args;
    for (const std::string& a : argv)
      args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only when execv fails; _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
  }
  // While the parent held this write end, read_line() would never see end of file after the
  // child's exit.
  close(pipe_ends[1]);
  out_ = pipe_ends[0];
}

// Reads byte by byte so that nothing past the newline is lost to the next call. A blank line and
// the end of output both give "".
std::string ChildProcess::read_line() {
  std::string line;
  char c = 0;
  while (read(out_, &c, 1) == 1 && c != '\n')
    line += c;
  return line;
}

void ChildProcess::signal(int signal) const {
  if (running()) kill(pid_, signal);
}

int ChildProcess::stop(int signal) {
  if (!running()) return -1;
  kill(pid_, signal);
  int status = 0;
  waitpid(pid_, &status, 0);
  // Once reaped, the pid may be reused; -1 makes running() false, so a later stop() returns -1
  // without signalling.
  pid_ = -1;
  close(out_);
  out_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Binding to port 0 lets the kernel choose, and getsockname tells which. Nothing reserves the port
// after the close.
int free_loopback_port() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t size = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
  close(s);
  return ntohs(a.sin_port);
}

RedisServer::RedisServer() {
  // Every write goes to the append-only file before it is answered, as a board wants.
  for (int attempt = 0; attempt < 5; ++attempt) {
    port_ = free_loopback_port();
    process_.start({"/usr/bin/redis-server", "--port", std::to_string(port_), "--bind", "127.0.0.1",
                    "--save", "", "--appendonly", "yes", "--appendfsync", "always", "--dir",
                    dir_.path(), "--daemonize", "no"},
                   dir_.path_of("errors.txt"));
    // An empty line ends the wait, and the next attempt takes a new port.
    for (std::string line; !(line = process_.read_line()).empty();) {
      if (line.find("Ready to accept connections") != std::string::npos) return;
    }
    (void)process_.stop(SIGKILL);
  }
  ADD_FAILURE() << "redis-server did not start: " << dir_.get("errors.txt");
}

RedisServer::~RedisServer() {
  (void)process_.stop(SIGTERM);
}

BoardServer::BoardServer(std::string store, std::vector<std::string> extra)
    : store_(std::move(store)), extra_(std::move(extra)) {
  // The clock file must exist before the server is pointed at it.
  set_time(now_);
  start();
}

BoardServer::~BoardServer() {
  (void)process_.stop(SIGKILL);
}

void BoardServer::start() {
  std::vector<std::string> argv{ZINTRA_BOARD_SERVER, "--store", store_, "--port", "0",
                                "--clock-file", dir_.path_of("clock"), "--assets",
                                ZINTRA_SOURCE_DIR "/assets",
                                // The tests speak HTTP themselves; the proof has tests of its own.
                                "--sign-in-work-bits", "0"};
  argv.insert(argv.end(), extra_.begin(), extra_.end());
  process_.start(argv, dir_.path_of("errors.txt"));
  // Without exceptions, bad or empty output parses to a discarded value, which the assertion below
  // reports with the server's errors.
  const nlohmann::json line = nlohmann::json::parse(process_.read_line(), nullptr, false);
  ASSERT_TRUE(line.is_object() && line.contains("listening")) << errors();
  const std::string listening = line["listening"];
  port_ = std::stoi(listening.substr(listening.rfind(':') + 1));
}

int BoardServer::stop(int signal) {
  return process_.stop(signal);
}

void BoardServer::set_time(std::int64_t unix_ms) const {
  now_ = unix_ms;
  // Written whole and renamed in, so the server never reads half a number.
  dir_.put("clock.new", std::to_string(unix_ms));
  std::rename(dir_.path_of("clock.new").c_str(), dir_.path_of("clock").c_str());
}

std::string BoardServer::errors() const {
  return dir_.get("errors.txt");
}

std::string BoardServer::stats() const {
  return command_output(std::string(ZINTRA_BOARD_SERVER) + " stats --store " + store_).text;
}

}  // namespace zintra::test
