#include "backends/posix/instance_lock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zintra {
namespace {

constexpr const char* lock_name = "/instance.lock";
constexpr const char* call_name = "/instance.call";

void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

bool set_cloexec(int fd) {
  return ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

std::string reason(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// The FIFO's read end, opened read-write so that it never sees an end of file while no
// launch has it open.
int open_call_end(const std::string& path, std::string& problem) {
  if (::mkfifo(path.c_str(), 0600) != 0 && errno != EEXIST) {
    problem = reason("cannot make instance.call");
    return -1;
  }
  const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    problem = reason("cannot open instance.call");
    return -1;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISFIFO(status.st_mode)) {
    problem = "instance.call is not a FIFO";
    ::close(fd);
    return -1;
  }
  return fd;
}

void drain(int fd) {
  char bytes[64];
  while (::read(fd, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

InstanceLock::InstanceLock(const std::string& folder) {
  take(folder);
}

InstanceLock::~InstanceLock() {
  close_fd(call_fd_);
  close_fd(stop_read_fd_);
  close_fd(stop_write_fd_);
  // Last, so that a launch which finds the lock free also finds no reader of ours.
  close_fd(lock_fd_);
}

void InstanceLock::take(const std::string& folder) {
  call_fd_ = open_call_end(folder + call_name, problem_);
  if (call_fd_ < 0) return;
  lock_fd_ = ::open((folder + lock_name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock_fd_ < 0) {
    problem_ = reason("cannot open instance.lock");
    return;
  }
  if (::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) {
      problem_ = reason("cannot lock instance.lock");
      return;
    }
    close_fd(call_fd_);
    call_holder(folder);
    return;
  }
  int stop[2];
  if (::pipe(stop) != 0) {
    problem_ = reason("cannot make a pipe");
    return;
  }
  stop_read_fd_ = stop[0];
  stop_write_fd_ = stop[1];
  if (!set_cloexec(stop_read_fd_) || !set_cloexec(stop_write_fd_)) {
    problem_ = reason("cannot keep the pipe to ourselves");
    return;
  }
  outcome_ = Outcome::held;
}

void InstanceLock::call_holder(const std::string& folder) {
  outcome_ = Outcome::called_holder;
  const int fd =
      ::open((folder + call_name).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    problem_ = reason("the running game does not listen");
    return;
  }
  // A full FIFO already holds a call the game has yet to hear.
  const char call = 'r';
  if (::write(fd, &call, 1) != 1 && errno != EAGAIN) problem_ = reason("cannot call the game");
  ::close(fd);
}

bool InstanceLock::wait_for_call() {
  if (outcome_ != Outcome::held) return false;
  for (;;) {
    pollfd waits[2] = {{stop_read_fd_, POLLIN, 0}, {call_fd_, POLLIN, 0}};
    if (::poll(waits, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (waits[0].revents != 0) return false;
    if ((waits[1].revents & POLLIN) != 0) {
      drain(call_fd_);
      return true;
    }
    if (waits[1].revents != 0) return false;
  }
}

void InstanceLock::stop() {
  if (stop_write_fd_ < 0) return;
  const char stop = 's';
  // The byte is never read, so one is enough however often this is called.
  [[maybe_unused]] const ssize_t written = ::write(stop_write_fd_, &stop, 1);
}

}  // namespace zintra
