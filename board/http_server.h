// Carries HTTP/1.1 requests from the network to the board's routes. Event-driven: a connection
// waiting on a slow client costs a few kilobytes and no thread. Each request has deadlines on
// the whole of its head and on its body's rate, limits on its size and on the connections open
// at once, and the routes run on threads of their own, apart from the network's, so a replay
// never holds up a read.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "board/board_service.h"

namespace zintra::board {

struct HttpLimits {
  int io_threads = 2;
  int threads = 16;         // the routes' threads, for all but submissions
  int replay_threads = 16;  // submissions' threads: each waits on its replay
  int most_connections = 256;
  std::size_t most_head_bytes = 8 << 10;  // the request line and headers
  std::chrono::milliseconds head_time{10'000};
  std::chrono::milliseconds idle_time{5'000};
  std::chrono::milliseconds write_time{10'000};
  // A body has this long, and one more second for each this many bytes.
  std::chrono::milliseconds body_grace{1'000};
  std::size_t body_bytes_per_second = 10 << 10;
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
  class Front;
  std::unique_ptr<Front> front_;
};

}  // namespace zintra::board
