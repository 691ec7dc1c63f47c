// The board's HTTP front reads request heads from anyone: any bytes end in a head or a refusal,
// never a crash; a head it takes holds only what its rules allow, and reads the same again
// when written back out, so no two readings of one request can differ.
#include <cstdint>
#include <string>
#include <string_view>

#include "board/http_request_head.h"
#include "fuzz/property.h"

namespace zintra::fuzz {
namespace {

bool clean(std::string_view s) {
  // The NUL needs its own search: find_first_of takes a C string here, so a '\0' placed in the set
  // would end it instead of being looked for.
  return s.find_first_of("\r\n") == std::string_view::npos &&
         s.find('\0') == std::string_view::npos;
}

// Rebuilds a request from the parsed fields alone. The body length has no line of its own, so it
// must come back through the headers.
std::string written(const board::RequestHead& head) {
  const board::HttpRequest& r = head.request;
  std::string target;
  for (const char c : r.path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    // Without the unsigned cast, a byte from 0x80 up could be negative and index outside hex.
    const auto u = static_cast<unsigned char>(c);
    // A bare '%' would read as the start of an escape and a bare '?' as the start of the query, so
    // both are escaped along with spaces, controls and non-ASCII bytes: '?' (0x3F) becomes %3F.
    if (u > 0x20 && u < 0x7F && c != '%' && c != '?') {
      target += c;
    } else {
      target += {'%', hex[u >> 4], hex[u & 15]};
    }
  }
  std::string out = r.method + " " + target + " HTTP/1.1\r\n";
  for (const auto& [name, value] : r.headers)
    out += name + ": " + value + "\r\n";
  // HTTP/1.1 requires a Host header, so one is supplied when the parsed head has none.
  if (r.headers.count("host") == 0) out += "host: x\r\n";
  return out + "\r\n";
}

}  // namespace
}  // namespace zintra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zintra;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t end = board::request_head_end(input);
  fuzz::require(end <= input.size(), "the head ends inside the input");
  const board::ParsedHead parsed = board::parse_request_head(input.substr(0, end));
  if (!parsed.head) {
    const int status = parsed.refusal.status;
    fuzz::require(status >= 400 && status < 500 && !parsed.refusal.code.empty(),
                  "a refusal is a 4xx with a code");
    return 0;
  }
  const board::RequestHead& head = *parsed.head;
  // With end at 0 the parser was given empty text, which it must refuse.
  fuzz::require(end > 0, "only a whole head is taken");
  fuzz::require(!head.request.path.empty() && head.request.path.front() == '/',
                "the path is absolute");
  for (const auto& [name, value] : head.request.headers) {
    fuzz::require(fuzz::clean(name) && fuzz::clean(value) && !name.empty(),
                  "no header holds a line break");
    fuzz::require(name.find_first_of(" \t:") == std::string::npos, "a header's name is a token");
  }
  // A transfer coding beside a Content-Length would give the body two possible lengths.
  fuzz::require(head.request.headers.count("transfer-encoding") == 0,
                "no head with a transfer coding is taken");
  const std::string again = fuzz::written(head);
  const board::ParsedHead reread = board::parse_request_head(again);
  fuzz::require(reread.head.has_value(), "a head written back out is taken again");
  // Headers are not compared, since written may have added a host.
  fuzz::require(reread.head->request.method == head.request.method &&
                    reread.head->request.path == head.request.path &&
                    reread.head->content_length == head.content_length,
                "a head written back out reads the same");
  return 0;
}
