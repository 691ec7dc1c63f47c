/*
 * Speaks to a test server on loopback through plain socket calls. Incoming bytes pass through a
 * single poll-and-receive step, which also notes when the connection has ended. One caller gathers
 * those bytes into an HTTP answer, the other throws them away until the close is seen. Both count
 * down to a fixed deadline, so a server that trickles bytes cannot stretch the wait. The two free
 * functions then take the returned text apart.
 */
#include "tests/board/raw_connection.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace zintra::test {

RawConnection::RawConnection(int port) {
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  EXPECT_GE(fd_, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_port = htons(static_cast<std::uint16_t>(port));
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(connect(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
}

RawConnection::~RawConnection() {
  if (fd_ >= 0) close(fd_);
}

bool RawConnection::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // The kernel may take part of the bytes, so the loop sends the rest. MSG_NOSIGNAL turns a
    // write to a closed peer into an error return; SIGPIPE would otherwise end the test process.
    const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool RawConnection::read_some(std::string& into, std::chrono::milliseconds wait) {
  pollfd p{fd_, POLLIN, 0};
  // A timeout returns false without setting closed_, so false alone does not mean that the server
  // hung up.
  if (poll(&p, 1, static_cast<int>(wait.count())) <= 0) return false;
  char chunk[4096];
  const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
  if (n <= 0) {
    closed_ = true;
    return false;
  }
  into.append(chunk, static_cast<std::size_t>(n));
  return true;
}

std::string RawConnection::answer(std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  std::string got;
  for (;;) {
    const std::size_t head_end = got.find("\r\n\r\n");
    if (head_end != std::string::npos) {
      // A match beyond the head lies in the body and counts as no length. The 16 skips
      // "Content-Length: " itself. With head_end at 40 and a length of 5, the answer is whole at
      // 49 bytes.
      const std::size_t at = got.find("Content-Length: ");
      const std::size_t length = at == std::string::npos || at > head_end
                                     ? 0
                                     : std::strtoul(got.c_str() + at + 16, nullptr, 10);
      if (got.size() >= head_end + 4 + length) return got;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !read_some(got, left)) return got;
  }
}

bool RawConnection::closed_within(std::chrono::milliseconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  std::string dropped;
  while (!closed_) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    (void)read_some(dropped, left);
  }
  return true;
}

int status_of(const std::string& answer) {
  // The prefix takes 9 characters and the status the next 3, hence the minimum of 12.
  if (answer.compare(0, 9, "HTTP/1.1 ") != 0 || answer.size() < 12) return 0;
  return std::atoi(answer.substr(9, 3).c_str());
}

std::string body_of(const std::string& answer) {
  const std::size_t end = answer.find("\r\n\r\n");
  return end == std::string::npos ? std::string() : answer.substr(end + 4);
}

}  // namespace zintra::test
