// A bare TCP connection to a test server, for requests no HTTP client library would send:
// malformed, trickled, half sent or held open.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace zintra::test {

class RawConnection {
 public:
  explicit RawConnection(int port);  // connected, or failed() after a test failure
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  // False when the server has closed or reset the connection.
  bool send(std::string_view bytes);
  // What arrives within `wait`: up to one whole answer (its head and Content-Length body), or
  // up to the server's close.
  std::string answer(std::chrono::milliseconds wait);
  // Waits up to `wait` for the server to close the connection; what came before is dropped.
  bool closed_within(std::chrono::milliseconds wait);
  [[nodiscard]] bool closed() const { return closed_; }

 private:
  // One read of what is there within `wait`; false on close or when nothing came.
  bool read_some(std::string& into, std::chrono::milliseconds wait);

  int fd_ = -1;
  bool closed_ = false;
};

// The status of an HTTP answer ("HTTP/1.1 431 ..."), 0 for none; and its body.
[[nodiscard]] int status_of(const std::string& answer);
[[nodiscard]] std::string body_of(const std::string& answer);

}  // namespace zintra::test
