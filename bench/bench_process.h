// Servers the board's benchmarks start on free loopback ports and stop again: redis-server
// and zintra-board.
#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace zintra::bench {

// Binds to port 0, so the system picks a free port, and getsockname reads back which one. The
// socket is closed before returning so that the server can bind the port itself.
inline int free_loopback_port() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t size = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
  close(s);
  return ntohs(a.sin_port);
}

inline bool port_answers(int port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

// A program run until the object goes, its output thrown away.
class Server {
 public:
  // Starts the program in a child process and waits until its port accepts a connection. argv[0]
  // must be a full path, since execv does not search PATH.
  Server(const std::vector<std::string>& argv, int port) : port_(port) {
    pid_ = fork();
    if (pid_ == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      std::vector<char*> args;
      // These pointers reach into the child's own copy of argv, which lasts until execv replaces
      // the process.
      for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      // Reached only if execv fails. _exit leaves without running the exit handlers or flushing
      // the stream buffers copied from the parent.
      _exit(127);
    }
    // Waits at most about 200 × 50 ms = 10 seconds, then returns whether or not the port answers.
    for (int i = 0; i < 200 && !port_answers(port); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Waits for the process to end after the signal, so no zombie remains and the server has gone
  // when the destructor returns.
  ~Server() {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  [[nodiscard]] int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_;
};

// The process id in the name keeps benchmarks running side by side apart.
inline std::string scratch_dir(const char* name) {
  const std::string dir = (std::filesystem::temp_directory_path() /
                           (std::string(name) + "-" + std::to_string(getpid())))
                              .string();
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::vector<std::string> redis_argv(int port, const std::string& dir) {
  return {"/usr/bin/redis-server",
          "--port",
          std::to_string(port),
          "--bind",
          "127.0.0.1",
          "--save",
          "",
          "--appendonly",
          "yes",
          "--appendfsync",
          "everysec",
          "--dir",
          dir};
}

}  // namespace zintra::bench
