/*
 * Finds the end of an HTTP/1.x request head in buffered bytes and parses it strictly into a
 * request. request_head_end() gives the head's length, or 0 while more bytes are needed, and
 * parse_request_head() takes exactly that many bytes. A bare CR or LF also counts as an end, so
 * that the parser refuses it at once instead of the reader waiting for more. The parser consumes
 * the head line by line through next_line(), and the first broken rule ends it with a refusal.
 */
#include "board/http_request_head.h"

#include <algorithm>
#include <cctype>

namespace zintra::board {
namespace {

// Also keeps length_value() from overflowing: 15 digits stay far below the 64-bit limit. Leading
// zeros count as digits.
constexpr std::size_t most_length_digits = 15;  // beyond any body this server reads

bool is_token_char(char c) {
  // The cast matters: isalnum() is undefined for a negative char.
  const auto u = static_cast<unsigned char>(c);
  if (std::isalnum(u) != 0) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool is_token(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), is_token_char);
}

// Visible characters, spaces, tabs and bytes over 0x7F: never a control character.
bool is_field_value(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u == '\t' || (u >= 0x20 && u != 0x7F);
  });
}

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decoded, with '+' as a space in a query; nothing for a broken escape or a NUL.
std::optional<std::string> decoded(std::string_view s, bool plus_is_space) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '%') {
      // Both digits must lie inside the text: "%4" at the end is refused.
      if (i + 2 >= s.size()) return std::nullopt;
      const int high = hex_value(s[i + 1]);
      const int low = hex_value(s[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      // "%41" gives 4 * 16 + 1 = 65, an 'A'.
      c = static_cast<char>(high * 16 + low);
      if (c == '\0') return std::nullopt;
      i += 2;
    } else if (c == '+' && plus_is_space) {
      c = ' ';
    }
    out.push_back(c);
  }
  return out;
}

ParsedHead refused(std::string detail, int status = 400, std::string code = "bad_request") {
  return ParsedHead{std::nullopt, HeadRefusal{status, std::move(code), std::move(detail)}};
}

std::optional<std::uint64_t> length_value(std::string_view text) {
  if (text.empty() || text.size() > most_length_digits) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

bool take_target(std::string_view target, HttpRequest& request) {
  // Refuses the absolute form with a scheme and the "*" form too.
  if (target.empty() || target.front() != '/') return false;
  // Visible ASCII only: anything else in a URL comes percent-encoded.
  if (!std::all_of(target.begin(), target.end(), [](char c) { return c > 0x20 && c < 0x7F; })) {
    return false;
  }
  // Split before decoding, so an encoded "%3F" stays part of the path.
  const std::size_t question = target.find('?');
  const std::optional<std::string> path = decoded(target.substr(0, question), false);
  if (!path) return false;
  request.path = *path;
  if (question == std::string_view::npos) return true;
  std::string_view query = target.substr(question + 1);
  while (!query.empty()) {
    // Pairs are also cut before decoding: "%26" or "%3D" inside a value doesn't separate anything.
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    // Stray separators, as in "a=1&&b=2", are skipped.
    if (pair.empty()) continue;
    const std::size_t equals = pair.find('=');
    const std::optional<std::string> name = decoded(pair.substr(0, equals), true);
    const std::optional<std::string> value = decoded(
        equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1), true);
    if (!name || !value) return false;
    // emplace() keeps the first value when a name comes twice; a name without '=' gets an empty
    // value.
    request.query.emplace(*name, *value);
  }
  return true;
}

// The text is a view into the caller's head, so it must not outlive it. The flag tells an empty
// line, which ends the headers, from a badly ended one.
struct Line {
  std::string_view text;
  bool ok = false;  // ended by CRLF
};

// Takes one line off the front of rest, its CRLF included; on a bad ending rest is left as it was.
Line next_line(std::string_view& rest) {
  const std::size_t end = rest.find_first_of("\r\n");
  if (end == std::string_view::npos || rest[end] != '\r' || end + 1 >= rest.size() ||
      rest[end + 1] != '\n') {
    return {};
  }
  const Line line{rest.substr(0, end), true};
  rest.remove_prefix(end + 2);
  return line;
}

}  // namespace

std::size_t request_head_end(std::string_view data) {
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (data[i] == '\r') {
      // A CR as the last byte so far isn't judged yet: its LF may come with the next read.
      if (i + 1 < data.size() && data[i + 1] != '\n') return i + 1;  // a bare CR
      continue;
    }
    if (data[i] != '\n') continue;
    if (i == 0 || data[i - 1] != '\r') return i + 1;  // a bare LF
    // The blank line: either the data starts with CRLF, or this CRLF directly follows another. The
    // first case is a head without a request line, which the parser refuses.
    if (i == 1 || (i >= 3 && data[i - 2] == '\n' && data[i - 3] == '\r')) return i + 1;
  }
  return 0;
}

ParsedHead parse_request_head(std::string_view head) {
  RequestHead out;
  HttpRequest& request = out.request;
  std::string_view rest = head;
  const Line first = next_line(rest);
  if (!first.ok) return refused("lines end in CR LF");
  const std::size_t space = first.text.find(' ');
  // Without a first space this search starts at 0 and finds nothing either, so the one check below
  // covers both.
  const std::size_t second = first.text.find(' ', space == std::string_view::npos ? 0 : space + 1);
  if (space == std::string_view::npos || second == std::string_view::npos) {
    return refused("the request line is METHOD TARGET HTTP/1.1");
  }
  const std::string_view method = first.text.substr(0, space);
  // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is 6 - 3 - 1 = 2 characters
  // from 4.
  const std::string_view target = first.text.substr(space + 1, second - space - 1);
  // A third space would end up in here and fail the comparison with the known versions.
  const std::string_view version = first.text.substr(second + 1);
  if (!is_token(method) || (version != "HTTP/1.1" && version != "HTTP/1.0")) {
    return refused("the request line is METHOD TARGET HTTP/1.1");
  }
  request.method = std::string(method);
  if (!take_target(target, request)) return refused("the target is a path with a query");
  out.keep_alive = version == "HTTP/1.1";

  std::optional<std::uint64_t> length;
  int hosts = 0;
  for (;;) {
    const Line line = next_line(rest);
    if (!line.ok) return refused("lines end in CR LF");
    if (line.text.empty()) break;
    if (line.text.front() == ' ' || line.text.front() == '\t') {
      return refused("a header line is never folded");
    }
    const std::size_t colon = line.text.find(':');
    // The token check also refuses an empty name and a space before the colon.
    if (colon == std::string_view::npos || !is_token(line.text.substr(0, colon))) {
      return refused("a header is NAME: VALUE, with no space before the colon");
    }
    const std::string name = lower(line.text.substr(0, colon));
    const std::string_view value = trimmed(line.text.substr(colon + 1));
    if (!is_field_value(value)) return refused("a header's value holds a control character");
    if (name == "content-length") {
      const std::optional<std::uint64_t> n = length_value(value);
      if (!n) return refused("Content-Length is a whole number of bytes");
      // Repeats of the same number pass; differing ones would leave the body's end ambiguous.
      if (length && *length != *n) return refused("two different Content-Length headers");
      length = n;
    } else if (name == "transfer-encoding") {
      return refused("send the body with a Content-Length, not a Transfer-Encoding");
    } else if (name == "host") {
      ++hosts;
    }
    // Repeated headers are joined with ", " in the order they came; Content-Length keeps its first
    // text, so it stays a plain number.
    auto [at, inserted] = request.headers.emplace(name, std::string(value));
    if (!inserted && name != "content-length") at->second += ", " + std::string(value);
  }
  // The blank line must be the last thing in head: body bytes passed along with it are refused.
  if (!rest.empty()) return refused("lines end in CR LF");
  // Must come before the Connection header is applied: here keep_alive still means HTTP/1.1, the
  // version that requires a Host.
  if (hosts > 1 || (hosts == 0 && out.keep_alive)) return refused("one Host header is needed");
  const std::string connection = lower(request.header("connection"));
  if (connection.find("close") != std::string::npos) out.keep_alive = false;
  if (connection.find("keep-alive") != std::string::npos && version == "HTTP/1.0")
    out.keep_alive = true;
  const std::string expect = lower(request.header("expect"));
  if (!expect.empty() && expect != "100-continue") {
    return refused("the only expectation is 100-continue", 417, "expectation_failed");
  }
  // With no body announced there is nothing to continue with, so the expectation is dropped.
  out.expects_continue = !expect.empty() && length.value_or(0) > 0;
  // With neither a length nor a transfer coding a request has no body (some browsers send a
  // POST without one so).
  out.content_length = length.value_or(0);
  return ParsedHead{std::move(out), {}};
}

}  // namespace zintra::board
