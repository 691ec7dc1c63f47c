// A request as the board's routes see it and the answer they give: plain data, so the routes
// are tested and fuzzed without sockets.
#pragma once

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

  [[nodiscard]] std::string header(const std::string& lower_name) const {
    const auto found = headers.find(lower_name);
    return found == headers.end() ? std::string() : found->second;
  }
};

struct HttpResponse {
  int status = 200;
  std::string content_type = "application/json";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

}  // namespace zintra::board
