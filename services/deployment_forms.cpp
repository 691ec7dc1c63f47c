#include "services/deployment_forms.h"

#include <algorithm>
#include <cstddef>

namespace zintra {
namespace {

constexpr std::string_view https = "https://";
constexpr std::string_view http = "http://";

// Written as ASCII ranges so the answer does not depend on the locale and non-ASCII bytes are
// refused.
bool is_upper_or_digit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool is_letter_or_digit(char c) {
  return is_upper_or_digit(c) || (c >= 'a' && c <= 'z');
}

bool is_token_char(char c) {
  return is_letter_or_digit(c) || c == '-' || c == '_';
}

bool is_token(std::string_view text) {
  // all_of is true for empty text, hence the separate test.
  return !text.empty() && std::all_of(text.begin(), text.end(), is_token_char);
}

// Unreserved, reserved and '%': anything else (spaces, controls, quotes, non-ASCII) would have
// to be encoded before it could stand in an address.
bool is_address_char(char c) {
  constexpr std::string_view marks = "-._~:/?#[]@!$&'()*+,;=%";
  return is_letter_or_digit(c) || marks.find(c) != std::string_view::npos;
}

bool is_host(std::string_view host) {
  // The empty test must come first, as front() and back() need a character.
  if (host.empty() || host.front() == '.' || host.back() == '.') return false;
  if (host.find("..") != std::string_view::npos) return false;
  return std::all_of(host.begin(), host.end(),
                     [](char c) { return is_letter_or_digit(c) || c == '-' || c == '.'; });
}

bool is_port(std::string_view port) {
  return !port.empty() &&
         std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// host[:port], up to the path, query or fragment.
std::string_view authority_of(std::string_view address) {
  const std::string_view rest = address.substr(https.size());
  return rest.substr(0, rest.find_first_of("/?#"));
}

// Splits at the first colon, so a second one lands in the port and fails there. A user part or a
// bracketed IPv6 address fails too, since is_host takes neither '@' nor '['.
bool is_authority(std::string_view authority) {
  const std::size_t colon = authority.find(':');
  if (colon == std::string_view::npos) return is_host(authority);
  return is_host(authority.substr(0, colon)) && is_port(authority.substr(colon + 1));
}

bool has_query_or_fragment(std::string_view address) {
  return address.find_first_of("?#") != std::string_view::npos;
}

bool is_byte_number(std::string_view text) {
  // At most three digits, so value stays at or below 999 and cannot overflow; "256" then fails the
  // last test.
  if (!is_port(text) || text.size() > 3) return false;
  int value = 0;
  for (const char c : text)
    value = value * 10 + (c - '0');
  return value <= 255;
}

// 127.0.0.0/8 written as four numbers.
bool is_loopback_ipv4(std::string_view host) {
  if (host.substr(0, 4) != "127.") return false;
  int parts = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = host.find('.', start);
    // On the last part dot is npos, and substr shortens the huge count to the end of the text. An
    // empty part, as after the final dot of "127.0.0.", fails here.
    if (!is_byte_number(host.substr(start, dot - start))) return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  // Short forms are refused: "127.1" has only 2 parts.
  return parts == 4;
}

// The host of host[:port], where the host may be the bracketed IPv6 loopback.
std::string_view host_of(std::string_view authority) {
  // Tested before the cut at a colon, which would leave just "[" of this host.
  if (authority.substr(0, 5) == "[::1]") return authority.substr(0, 5);
  return authority.substr(0, authority.find(':'));
}

bool is_loopback_authority(std::string_view authority) {
  const std::string_view host = host_of(authority);
  if (host != "localhost" && host != "[::1]" && !is_loopback_ipv4(host)) return false;
  // Whatever follows the host must be nothing or a full ":port", so "[::1]x" and "localhost:" are
  // both refused.
  const std::string_view port = authority.substr(host.size());
  return port.empty() || (port.front() == ':' && is_port(port.substr(1)));
}

}  // namespace

std::string_view analytics_key_problem(std::string_view value) {
  if (value.size() == 20 && std::all_of(value.begin(), value.end(), is_upper_or_digit)) return {};
  return "must be 20 upper-case letters or digits";
}

std::string_view android_leaderboard_problem(std::string_view value) {
  if (is_token(value)) return {};
  return "must be letters, digits, '-' or '_'";
}

std::string_view reverse_domain_problem(std::string_view value) {
  std::size_t labels = 0;
  std::size_t start = 0;
  bool well_formed = true;
  // Takes one label a turn. "com.studio.game" ends with 3 labels and fits; "com..game" stops at
  // its empty second label, and a trailing dot fails the same way.
  while (well_formed) {
    const std::size_t dot = value.find('.', start);
    well_formed = is_token(value.substr(start, dot - start));
    ++labels;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (well_formed && labels >= 3) return {};
  return "must be a reverse-domain name: at least 3 dot-separated labels of letters, digits, '-' "
         "or '_'";
}

std::string_view address_problem(std::string_view value) {
  // Must stay first: authority_of below cuts off the scheme's length unseen.
  if (value.substr(0, https.size()) != https) return "must be an https:// address";
  if (!std::all_of(value.begin(), value.end(), is_address_char))
    return "must hold only address characters (no spaces, control or non-ASCII characters)";
  if (!is_authority(authority_of(value))) return "must name a host after https://";
  return {};
}

std::string_view short_link_problem(std::string_view value) {
  if (const std::string_view problem = address_problem(value); !problem.empty()) return problem;
  if (has_query_or_fragment(value)) return "must have no query ('?') or fragment ('#')";
  // The tweet's query encoding leaves '+' and '%' as they are, so a reader would decode them.
  if (value.find_first_of("+%") != std::string_view::npos) return "must not hold '+' or '%'";
  return {};
}

std::string_view web_share_problem(std::string_view value) {
  if (const std::string_view problem = address_problem(value); !problem.empty()) return problem;
  if (has_query_or_fragment(value)) return "must have no query ('?') or fragment ('#')";
  return {};
}

std::string_view board_address_problem(std::string_view value) {
  const bool plain = value.substr(0, http.size()) == http;
  if (!plain && value.substr(0, https.size()) != https)
    return "must be an https:// address (http:// only to a loopback host)";
  if (!std::all_of(value.begin(), value.end(), is_address_char))
    return "must hold only address characters (no spaces, control or non-ASCII characters)";
  if (has_query_or_fragment(value)) return "must have no query ('?') or fragment ('#')";
  const std::string_view rest = value.substr(plain ? http.size() : https.size());
  // Looking for '/' is enough, since an address with '?' or '#' has already been turned away.
  const std::string_view authority = rest.substr(0, rest.find('/'));
  if (plain && !is_loopback_authority(authority)) {
    return "http:// is only for a loopback host (127.0.0.1, localhost or [::1]); anything else "
           "must be https://";
  }
  if (!plain && !is_authority(authority)) return "must name a host after https://";
  return {};
}

std::string_view web_game_address_problem(std::string_view value) {
  if (const std::string_view problem = board_address_problem(value); !problem.empty())
    return problem;
  if (value.find_first_of("+%") != std::string_view::npos) return "must not hold '+' or '%'";
  return {};
}

std::string_view tweet_intent_problem(std::string_view value) {
  if (const std::string_view problem = web_share_problem(value); !problem.empty()) return problem;
  // Where the path starts: with a host of 11 characters and no port, 8 + 11 = 19.
  const std::size_t path = https.size() + authority_of(value).size();
  // The rest must match exactly, so a trailing '/' is refused; a query was already ruled out
  // above.
  if (value.substr(path) != "/intent/tweet") return "must have the path /intent/tweet";
  return {};
}

}  // namespace zintra
