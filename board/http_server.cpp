/*
 * Connects httplib to the board's routes: one catch-all handler copies a request into plain data,
 * passes it to the service and copies the answer back. The constructor sets limits and handlers,
 * bind() then takes the port, and serve() blocks until stop() is called from elsewhere.
 */
#include "board/http_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>

namespace zintra::board {
namespace {

HttpRequest from_wire(const httplib::Request& in) {
  HttpRequest out;
  out.method = in.method;
  out.path = in.path;
  // emplace keeps the first value when a parameter is repeated.
  for (const auto& [name, value] : in.params)
    out.query.emplace(name, value);
  for (const auto& [name, value] : in.headers) {
    std::string lower = name;
    // HttpRequest::header() looks names up in lower case. The lambda takes unsigned char because
    // tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    out.headers.emplace(std::move(lower), value);
  }
  out.body = in.body;
  out.address = in.remote_addr;
  return out;
}

}  // namespace

HttpServer::HttpServer(BoardService& service, const HttpLimits& limits)
    : server_(std::make_unique<httplib::Server>()) {
  httplib::Server& s = *server_;
  const int threads = limits.threads;
  // The library owns and deletes the pool made here. The thread count is captured by value, since
  // the factory runs when serving starts and `limits` may be gone by then.
  s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  s.set_read_timeout(limits.read_timeout_s);
  s.set_write_timeout(limits.write_timeout_s);
  s.set_keep_alive_timeout(limits.idle_timeout_s);
  s.set_keep_alive_max_count(10'000);
  s.set_payload_max_length(limits.most_body_bytes);
  // Keep the listening socket: the library listens with a queue of 5, and a burst of players
  // connecting at once would wait a second for the kernel's retry.
  s.set_socket_options([this](socket_t sock) {
    // Setting this callback replaces the library's own, so its defaults are applied by hand.
    httplib::default_socket_options(sock);
    listening_ = sock;
  });
  // Holds the service by reference, so the service must outlive this server.
  const auto handler = [&service](const httplib::Request& in, httplib::Response& out) {
    const HttpResponse r = service.handle(from_wire(in));
    out.status = r.status;
    for (const auto& [name, value] : r.headers)
      out.set_header(name, value);
    out.set_header("Cache-Control", "no-store");
    if (!r.body.empty()) out.set_content(r.body, r.content_type);
  };
  s.Get(".*", handler);
  s.Post(".*", handler);
  s.Options(".*", handler);
  s.Put(".*", handler);
  s.Delete(".*", handler);
  s.Patch(".*", handler);
}

// Defined here because unique_ptr needs the complete httplib::Server to delete it, and the header
// only declares it.
HttpServer::~HttpServer() = default;

int HttpServer::bind(const std::string& host, int port) {
  const int bound = port == 0 ? server_->bind_to_any_port(host.c_str())
                              : (server_->bind_to_port(host.c_str(), port) ? port : -1);
  // Calling listen() again on a listening socket just changes its queue length.
  if (bound > 0 && listening_ >= 0) ::listen(listening_, listen_queue);
  return bound;
}

bool HttpServer::serve() {
  return server_->listen_after_bind();
}

void HttpServer::stop() {
  server_->stop();
}

}  // namespace zintra::board
