// Carries HTTP requests from the network to the board's routes, within limits on connections,
// sizes and time, and stops only after the requests in flight are answered.
#pragma once

#include <memory>
#include <string>

#include "board/board_service.h"

namespace httplib {
class Server;
}

namespace zintra::board {

struct HttpLimits {
  int threads = 64;  // connections served at once
  int read_timeout_s = 10;
  int write_timeout_s = 10;
  int idle_timeout_s = 5;
  std::size_t most_body_bytes = 2 << 20;  // beyond the routes' own limits, cut off unread
};

class HttpServer {
 public:
  HttpServer(BoardService& service, const HttpLimits& limits);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // The port bound (a free one for port 0), or -1.
  [[nodiscard]] int bind(const std::string& host, int port);
  // Serves until stop(); false when serving failed.
  bool serve();
  // Stops taking connections; serve() returns once those in flight are answered.
  void stop();

 private:
  static constexpr int listen_queue = 1024;
  std::unique_ptr<httplib::Server> server_;
  int listening_ = -1;
};

}  // namespace zintra::board
