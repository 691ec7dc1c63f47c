// A request as the board's routes see it and the answer they give: plain data, so the routes
// are tested and fuzzed without sockets.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zintra::board {

struct HttpRequest {
  std::string method;
  std::string path;  // without the query
  std::map<std::string, std::string> query;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  std::string address;  // the peer's
  // The length a body over its route's limit declared: it is refused unread, from this alone.
  std::uint64_t unread_bytes = 0;

  [[nodiscard]] std::string header(const std::string& lower_name) const {
    const auto found = headers.find(lower_name);
    return found == headers.end() ? std::string() : found->second;
  }
  [[nodiscard]] std::uint64_t body_size() const {
    return unread_bytes > 0 ? unread_bytes : body.size();
  }
};

struct HttpResponse {
  int status = 200;
  std::string content_type = "application/json";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

// The API's error answer: {"error":CODE,"detail":TEXT}.
[[nodiscard]] HttpResponse error_response(int status, const std::string& code,
                                          const std::string& detail);

}  // namespace zintra::board
