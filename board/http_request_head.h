// The request line and header block of one HTTP/1.1 request, read strictly: any form that two
// readers could take two ways (a smuggled length, a folded line, a bare line feed) is refused,
// so no request is ever read as another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "board/http_exchange.h"

namespace zintra::board {

struct RequestHead {
  HttpRequest request;  // without its body and peer address
  std::uint64_t content_length = 0;
  bool expects_continue = false;
  bool keep_alive = true;
};

// Why a head was refused: the status, the error code and a detail for people.
struct HeadRefusal {
  int status = 400;
  std::string code = "bad_request";
  std::string detail;
};

struct ParsedHead {
  std::optional<RequestHead> head;
  HeadRefusal refusal;  // when there is no head
};

// Where the head ends in `data` (just past its blank line), 0 while it may still come, or the
// position of a bare CR or LF (then it is complete and parse_request_head refuses it).
[[nodiscard]] std::size_t request_head_end(std::string_view data);

// `head` up to and with its blank line.
[[nodiscard]] ParsedHead parse_request_head(std::string_view head);

}  // namespace zintra::board
