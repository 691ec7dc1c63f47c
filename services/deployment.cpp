/*
 * Turns the text of a deployment file into a Deployment or the first error met. parse_deployment
 * cuts the text into numbered lines for read_line, which skips blanks and comments and passes the
 * rest to read_header or read_setting; these fill one shared Reading. The settings table steers
 * the work: a row ties a key to its member and its check, and the row's position also indexes
 * given_on. Required settings are looked for only after the last line, since they may come in any
 * order.
 */
#include "services/deployment.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "services/deployment_forms.h"

namespace zintra {
namespace {

struct Setting {
  std::string_view key;
  std::string Deployment::*field;
  std::string_view (*problem)(std::string_view value);
  // Rows that leave this out are required; only the last four rows of the table say false.
  bool required = true;
};

// The size must match the number of rows. Too small does not compile; too large leaves a row with
// an empty key that counts as required, so none_missing would refuse every file.
const std::array<Setting, 16> settings = {{
    {"leaderboard_id_android", &Deployment::leaderboard_id_android, android_leaderboard_problem},
    {"leaderboard_id_ios", &Deployment::leaderboard_id_ios, reverse_domain_problem},
    {"analytics_key_android", &Deployment::analytics_key_android, analytics_key_problem},
    {"analytics_key_ios", &Deployment::analytics_key_ios, analytics_key_problem},
    {"share_picture_address", &Deployment::share_picture_address, address_problem},
    {"share_link_address", &Deployment::share_link_address, address_problem},
    {"app_store_short_link", &Deployment::app_store_short_link, short_link_problem},
    {"google_play_short_link", &Deployment::google_play_short_link, short_link_problem},
    {"tweet_intent_address", &Deployment::tweet_intent_address, tweet_intent_problem},
    {"facebook_share_address", &Deployment::facebook_share_address, web_share_problem},
    {"store_page_android", &Deployment::store_page_android, address_problem},
    {"store_page_ios", &Deployment::store_page_ios, address_problem},
    {"leaderboard_server", &Deployment::leaderboard_server, board_address_problem, false},
    {"help_address", &Deployment::help_address, address_problem, false},
    {"about_address", &Deployment::about_address, address_problem, false},
    {"web_game_address", &Deployment::web_game_address, web_game_address_problem, false},
}};

constexpr std::string_view section_header = "[deployment]";
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

std::string_view trim(std::string_view text) {
  constexpr std::string_view blanks = " \t";
  const std::size_t first = text.find_first_not_of(blanks);
  // Without this, a line of blanks alone would make substr throw, because first is npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool has_control_char(std::string_view line) {
  return std::any_of(line.begin(), line.end(), [](char c) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass for a control
    // character without the cast.
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7F;
  });
}

// The line must not be empty, as front() is read; read_line tests that first.
bool is_comment(std::string_view line) {
  return line.front() == '#' || line.front() == ';';
}

Error line_error(std::size_t line, std::string_view what) {
  return Error{"line " + std::to_string(line) + ": " + std::string(what)};
}

Error setting_error(std::string_view key, std::string_view what) {
  return Error{"deployment setting " + std::string(key) + ": " + std::string(what)};
}

// Gives settings.size() for an unknown key, which the caller must test before using it as an
// index.
std::size_t setting_index(std::string_view key) {
  return static_cast<std::size_t>(
      std::find_if(settings.begin(), settings.end(),
                   [key](const Setting& setting) { return setting.key == key; }) -
      settings.begin());
}

// What the lines so far have given: each setting's line is kept to name both lines of a setting
// given twice.
struct Reading {
  Deployment deployment;
  // 0 can mean "not given" because line numbers start at 1.
  std::array<std::size_t, settings.size()> given_on{};  // 0 while not given
  bool in_section = false;
};

Result<void> read_header(Reading& reading, std::size_t number, std::string_view line) {
  // Comes first because the next error quotes the line back.
  if (has_control_char(line)) return line_error(number, "holds a control character");
  if (line != section_header) {
    return line_error(number, "unknown section " + std::string(line) +
                                  "; the settings belong under [deployment]");
  }
  if (reading.in_section) return line_error(number, "[deployment] is opened a second time");
  reading.in_section = true;
  return {};
}

Result<void> read_setting(Reading& reading, std::size_t number, std::string_view line) {
  const std::size_t equals = line.find('=');
  // With no '=' in the line, equals is npos and this takes the whole line, so the test below can
  // follow safely.
  const std::string_view key = trim(line.substr(0, equals));
  if (equals == std::string_view::npos || key.empty())
    return line_error(number, "expected 'setting = value'");
  // Only the key is quoted back; each value's own check turns control characters away.
  if (has_control_char(key)) return line_error(number, "holds a control character");
  const std::size_t index = setting_index(key);
  const std::string on_line = std::to_string(number);
  if (index == settings.size())
    return setting_error(key, "not a known setting (line " + on_line + ")");
  if (!reading.in_section)
    return setting_error(key, "comes before the [deployment] section (line " + on_line + ")");
  if (reading.given_on[index] != 0) {
    return setting_error(key, "given twice, on lines " + std::to_string(reading.given_on[index]) +
                                  " and " + on_line);
  }
  // Cut at the first '=', so a value may hold more of them. A trailing " ; note" is not stripped:
  // it stays in the value, and its spaces fail every check.
  const std::string_view value = trim(line.substr(equals + 1));
  // Optional settings are checked too, and no check accepts an empty value: to go without
  // help_address, leave its line out rather than writing "help_address =".
  const std::string_view problem = settings[index].problem(value);
  if (!problem.empty()) return setting_error(key, problem);
  reading.deployment.*settings[index].field = std::string(value);
  reading.given_on[index] = number;
  return {};
}

Result<void> read_line(Reading& reading, std::size_t number, std::string_view raw) {
  // Files with CRLF line ends leave a '\r' here, which trim keeps and the checks would refuse.
  if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
  const std::string_view line = trim(raw);
  if (line.empty() || is_comment(line)) return {};
  if (line.front() == '[') return read_header(reading, number, line);
  return read_setting(reading, number, line);
}

Result<void> none_missing(const Reading& reading) {
  for (std::size_t i = 0; i < settings.size(); ++i) {
    if (settings[i].required && reading.given_on[i] == 0)
      return setting_error(settings[i].key, "missing");
  }
  return {};
}

}  // namespace

Result<Deployment> parse_deployment(std::string_view text) {
  // Left in place, the mark would hide the '[' of a header on the first line, which would then be
  // read as a setting.
  if (text.substr(0, byte_order_mark.size()) == byte_order_mark)
    text.remove_prefix(byte_order_mark.size());
  Reading reading;
  std::size_t number = 0;
  std::size_t start = 0;
  // Start may equal the size: empty text, or text after a final newline, is read as one more empty
  // line. For "a\nb" start goes 0, 2, 4, and 4 is past the size of 3.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const Result<void> line = read_line(reading, ++number, text.substr(start, end - start));
    if (!line) return Error{line.error()};
    start = end + 1;
  }
  if (const Result<void> given = none_missing(reading); !given) return Error{given.error()};
  // A member of a local is not moved by a plain return, so its strings would be copied.
  return std::move(reading.deployment);
}

}  // namespace zintra
