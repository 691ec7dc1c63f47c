// Boost 1.74's awaitable uses std::exchange without including <utility>.
#include <utility>

#include "board/http_server.h"

#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "board/http_request_head.h"

namespace zintra::board {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::awaitable;
using asio::use_awaitable;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

constexpr int listen_queue = 1024;
constexpr std::size_t read_chunk = 4096;
constexpr std::chrono::milliseconds linger_time{2'000};
constexpr std::chrono::milliseconds accept_pause{50};

// One client's connection. The stream and `idle` are touched only on its own strand; the
// acceptor reads the rest to choose one to drop when every place is taken.
struct Connection {
  explicit Connection(tcp::socket socket) : stream(std::move(socket)) {}
  beast::tcp_stream stream;
  bool idle = false;                   // waiting for a request to begin
  std::atomic<bool> waiting{false};    // no request read yet: idle, or its head still coming
  std::atomic<std::int64_t> since{0};  // when it began to wait, steady nanoseconds
  std::atomic<bool> dropped{false};
};

std::int64_t steady_now() {
  return std::chrono::steady_clock::now().time_since_epoch().count();
}

http::response<http::string_body> to_wire(const HttpResponse& r, bool keep_alive) {
  http::response<http::string_body> out{static_cast<http::status>(r.status), 11};
  for (const auto& [name, value] : r.headers)
    out.insert(name, value);
  out.set(http::field::cache_control, "no-store");
  if (!r.body.empty()) out.set(http::field::content_type, r.content_type);
  out.keep_alive(keep_alive);
  out.body() = r.body;
  out.prepare_payload();
  return out;
}

}  // namespace

class HttpServer::Front {
 public:
  Front(BoardService& service, const HttpLimits& limits)
      : service_(service),
        limits_(limits),
        io_(limits.io_threads),
        acceptor_(io_),
        routes_(static_cast<std::size_t>(limits.threads)),
        replays_(static_cast<std::size_t>(limits.replay_threads)) {}

  int bind(const std::string& host, int port) {
    error_code ec;
    tcp::resolver resolver(io_);
    const auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::passive, ec);
    if (ec || found.empty()) return -1;
    const tcp::endpoint at = *found.begin();
    acceptor_.open(at.protocol(), ec);
    if (!ec) acceptor_.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor_.bind(at, ec);
    if (!ec) acceptor_.listen(listen_queue, ec);
    if (ec) return -1;
    return acceptor_.local_endpoint().port();
  }

  bool serve() {
    asio::co_spawn(io_, accept_all(), asio::detached);
    std::vector<std::thread> others;
    for (int i = 1; i < limits_.io_threads; ++i)
      others.emplace_back([this] { io_.run(); });
    io_.run();
    for (std::thread& t : others)
      t.join();
    routes_.join();
    replays_.join();
    return true;
  }

  void stop() {
    asio::post(io_, [this] {
      stopping_ = true;
      error_code ignored;
      acceptor_.close(ignored);
      const std::lock_guard lock(mutex_);
      for (const std::weak_ptr<Connection>& weak : open_) {
        if (const std::shared_ptr<Connection> c = weak.lock()) {
          asio::post(c->stream.get_executor(), [c] {
            if (c->idle) c->stream.cancel();
          });
        }
      }
    });
  }

 private:
  awaitable<void> accept_all() {
    while (acceptor_.is_open()) {
      tcp::socket socket(asio::make_strand(io_));
      error_code ec;
      co_await acceptor_.async_accept(socket, asio::redirect_error(use_awaitable, ec));
      if (ec) {
        // Out of descriptors, say: let the connections in flight end before the next.
        asio::steady_timer pause(io_, accept_pause);
        co_await pause.async_wait(asio::redirect_error(use_awaitable, ec));
        continue;
      }
      if (connections_ - dropping_ >= limits_.most_connections && !drop_longest_waiting()) {
        service_.metrics().refuse_connection();
        socket.close(ec);
        continue;
      }
      ++connections_;
      service_.metrics().open_connections(connections_);
      auto c = std::make_shared<Connection>(std::move(socket));
      const std::list<std::weak_ptr<Connection>>::iterator entry = enlist(c);
      asio::co_spawn(c->stream.get_executor(), serve_connection(c),
                     [this, c, entry](const std::exception_ptr&) { leave(*c, entry); });
    }
  }

  // Every place taken: the connection that has waited longest for a request to come whole
  // makes way. A client that sends its request at once never waits long; one that holds a
  // place with nothing, or with a trickle, is the one to go.
  bool drop_longest_waiting() {
    std::shared_ptr<Connection> longest;
    {
      const std::lock_guard lock(mutex_);
      for (const std::weak_ptr<Connection>& weak : open_) {
        const std::shared_ptr<Connection> c = weak.lock();
        if (!c || !c->waiting || c->dropped) continue;
        if (!longest || c->since < longest->since) longest = c;
      }
    }
    if (!longest) return false;
    longest->dropped = true;
    ++dropping_;
    asio::post(longest->stream.get_executor(), [this, longest] {
      if (longest->waiting) {
        longest->stream.cancel();
      } else if (longest->dropped.exchange(false)) {
        --dropping_;  // its request came whole meanwhile: it keeps its place
      }
    });
    return true;
  }

  std::list<std::weak_ptr<Connection>>::iterator enlist(const std::shared_ptr<Connection>& c) {
    const std::lock_guard lock(mutex_);
    return open_.insert(open_.end(), c);
  }

  void leave(Connection& c, std::list<std::weak_ptr<Connection>>::iterator entry) {
    {
      const std::lock_guard lock(mutex_);
      open_.erase(entry);
    }
    if (c.dropped) --dropping_;
    service_.metrics().open_connections(--connections_);
  }

  // Requests one after another on a connection, until it closes, idles or fails.
  awaitable<void> serve_connection(std::shared_ptr<Connection> c) {
    error_code ec;
    const std::string peer = c->stream.socket().remote_endpoint(ec).address().to_string();
    std::string buffer;
    bool first = true;
    for (;;) {
      c->since = steady_now();
      c->waiting = true;
      if (buffer.empty()) {
        // The first request has the head's whole time from the connection's start.
        c->idle = true;
        if (stopping_) break;
        c->stream.expires_after(first ? limits_.head_time : limits_.idle_time);
        const bool read = co_await read_more(*c, buffer);
        c->idle = false;
        if (!read) break;
      }
      if (!first) c->stream.expires_after(limits_.head_time);
      first = false;
      std::size_t end = 0;
      while ((end = request_head_end(buffer)) == 0 && buffer.size() <= limits_.most_head_bytes) {
        if (!co_await read_more(*c, buffer)) {
          co_await close(*c, false);
          co_return;
        }
      }
      if (end == 0 || end > limits_.most_head_bytes) {
        // Named, not a temporary in the co_await: g++ 12 destroys those twice.
        const bool line_whole = buffer.find("\r\n") < limits_.most_head_bytes;
        const HttpResponse refusal =
            line_whole
                ? error_response(431, "headers_too_large", "the request's head is over 8 KiB")
                : error_response(414, "uri_too_long", "the request line is over 8 KiB");
        co_await answer(*c, refusal, false);
        co_await close(*c, true);
        co_return;
      }
      c->waiting = false;
      ParsedHead parsed = parse_request_head(std::string_view(buffer).substr(0, end));
      buffer.erase(0, end);
      if (!parsed.head) {
        const HeadRefusal& why = parsed.refusal;
        const HttpResponse refusal = error_response(why.status, why.code, why.detail);
        co_await answer(*c, refusal, false);
        co_await close(*c, true);
        co_return;
      }
      RequestHead& head = *parsed.head;
      head.request.address = peer;
      if (!co_await take_body(*c, buffer, head)) break;
      const bool replays = service_.replays(head.request);
      const bool unread = head.request.unread_bytes > 0;
      const HttpResponse response = co_await dispatch(head.request, replays);
      const bool keep = head.keep_alive && !unread && !stopping_;
      if (!co_await answer(*c, response, keep) || !keep) {
        co_await close(*c, unread);
        co_return;
      }
    }
    co_await close(*c, false);
  }

  // The body into the request, or left unread when its length is over the route's limit.
  awaitable<bool> take_body(Connection& c, std::string& buffer, RequestHead& head) {
    const std::uint64_t length = head.content_length;
    if (length > service_.body_limit(head.request)) {
      head.request.unread_bytes = length;
      co_return true;
    }
    if (head.expects_continue) {
      static constexpr std::string_view go_on = "HTTP/1.1 100 Continue\r\n\r\n";
      c.stream.expires_after(limits_.write_time);
      error_code ec;
      co_await asio::async_write(c.stream, asio::buffer(go_on.data(), go_on.size()),
                                 asio::redirect_error(use_awaitable, ec));
      if (ec) co_return false;
    }
    const auto rate = static_cast<std::uint64_t>(limits_.body_bytes_per_second);
    c.stream.expires_after(
        limits_.body_grace +
        std::chrono::milliseconds(length * 1000 / std::max<std::uint64_t>(rate, 1)));
    std::string& body = head.request.body;
    const std::size_t have = std::min<std::size_t>(buffer.size(), length);
    body.assign(buffer, 0, have);
    buffer.erase(0, have);
    body.resize(length);
    error_code ec;
    co_await asio::async_read(c.stream, asio::buffer(body.data() + have, length - have),
                              asio::redirect_error(use_awaitable, ec));
    co_return !ec;
  }

  awaitable<bool> read_more(Connection& c, std::string& buffer) {
    std::array<char, read_chunk> chunk{};
    error_code ec;
    const std::size_t n = co_await c.stream.async_read_some(
        asio::buffer(chunk), asio::redirect_error(use_awaitable, ec));
    if (ec) co_return false;
    buffer.append(chunk.data(), n);
    co_return true;
  }

  // The request is the caller's, alive until the answer comes: no copy of a large body.
  awaitable<HttpResponse> dispatch(const HttpRequest& request, bool replays) {
    asio::thread_pool& pool = replays ? replays_ : routes_;
    co_return co_await asio::co_spawn(pool, run_route(request), use_awaitable);
  }

  // A coroutine, not a lambda: g++ 12 mishandles a coroutine lambda's captures.
  awaitable<HttpResponse> run_route(const HttpRequest& request) {
    co_return service_.handle(request);
  }

  awaitable<bool> answer(Connection& c, const HttpResponse& response, bool keep_alive) {
    http::response<http::string_body> out = to_wire(response, keep_alive);
    c.stream.expires_after(limits_.write_time);
    error_code ec;
    co_await http::async_write(c.stream, out, asio::redirect_error(use_awaitable, ec));
    co_return !ec;
  }

  // After a refusal the client may still be sending: what it sends is read and dropped for a
  // moment, since closing on unread bytes would reset the connection under the answer.
  awaitable<void> close(Connection& c, bool linger) {
    error_code ec;
    c.stream.socket().shutdown(tcp::socket::shutdown_send, ec);
    if (!linger) ec = asio::error::operation_aborted;
    c.stream.expires_after(linger_time);
    std::array<char, read_chunk> sink{};
    while (!ec) {
      co_await c.stream.async_read_some(asio::buffer(sink),
                                        asio::redirect_error(use_awaitable, ec));
    }
    c.stream.close();
  }

  BoardService& service_;
  HttpLimits limits_;
  asio::io_context io_;
  tcp::acceptor acceptor_;
  asio::thread_pool routes_;
  asio::thread_pool replays_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::atomic<int> dropping_{0};  // dropped to make way, not yet gone
  std::mutex mutex_;
  std::list<std::weak_ptr<Connection>> open_;
};

HttpServer::HttpServer(BoardService& service, const HttpLimits& limits)
    : front_(std::make_unique<Front>(service, limits)) {}

// Defined here because unique_ptr needs the complete httplib::Server to delete it, and the header
// only declares it.
HttpServer::~HttpServer() = default;

int HttpServer::bind(const std::string& host, int port) {
  return front_->bind(host, port);
}

bool HttpServer::serve() {
  return front_->serve();
}

void HttpServer::stop() {
  front_->stop();
}

}  // namespace zintra::board
