/*
 * Splits each script line into words and hands them to the handler for the first word, which
 * drives the session, its device or the recorder. Handlers check their arguments before acting and
 * return an Error, so a line with bad arguments leaves the session as it was. The exception is
 * run_until when the screen does not come: its frames have run by the time it fails. Each dump
 * goes to the output stream as one line of JSON.
 */
#include "tools/headless/script_runner.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "tools/headless/session_dump.h"

namespace zintra {
namespace {

// Accepts a word only when the whole of it is a number: "12x" stops at the x and fails, as does
// "1.5" for a whole number. For floating point, from_chars also reads "inf" and "nan", which the
// isfinite test turns away.
template <typename Number>
bool parse(const std::string& word, Number& out) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
  if constexpr (std::is_floating_point_v<Number>) {
    if (!std::isfinite(out)) return false;
  }
  return error == std::errc{} && end == word.data() + word.size();
}

std::vector<std::string> split(std::string_view line) {
  // Splitting on whitespace also drops the carriage return that a script with Windows line ends
  // leaves after its last word.
  std::istringstream in{std::string(line)};
  std::vector<std::string> words;
  for (std::string word; in >> word;)
    words.push_back(word);
  return words;
}

// A word from the script as an error shows it: quoted, control bytes escaped, a long word cut.
std::string shown_word(std::string_view word) {
  constexpr std::size_t shown = 40;
  // A word of 50 ASCII bytes shows its first 40, then the note "(50 bytes)". If the byte at index
  // 40 continues a character, the loop steps back to that character's first byte and leaves the
  // character out whole.
  std::size_t cut = std::min(word.size(), shown);
  // Never split a UTF-8 sequence.
  while (cut < word.size() && cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80)
    --cut;
  std::string out = "'";
  for (const char c : word.substr(0, cut)) {
    const auto byte = static_cast<unsigned char>(c);
    // The backslash is escaped too, as \x5c, so a \x in the message comes from here and not from
    // the word itself.
    if (byte < 0x20 || byte == 0x7F || c == '\\') {
      constexpr char hex[] = "0123456789abcdef";
      out += "\\x";
      out += hex[byte >> 4];
      out += hex[byte & 0xF];
    } else {
      out += c;
    }
  }
  out += cut < word.size() ? "'... (" + std::to_string(word.size()) + " bytes)" : "'";
  return out;
}

// The value does not fit in 32 bits, hence std::int64_t.
constexpr std::int64_t max_frame_us = 3'600'000'000;  // an hour: anything longer is a typo

// The optional frame time at w[at]: a 60 Hz frame when there is none.
Result<std::int64_t> frame_time(const std::vector<std::string>& w, std::size_t at) {
  std::int64_t us = 16667;
  if (w.size() <= at) return us;
  if (!parse(w[at], us) || us < 0 || us > max_frame_us) {
    return Error{"bad frame time " + shown_word(w[at])};
  }
  return us;
}

}  // namespace

// Splits at the first x: "1280x720" gives 1280 and 720, while "1x2x3" fails on "2x3". Zero passes.
// A bad height leaves out.width already set, so use out only on success.
bool parse_size(std::string_view text, Size& out) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  const std::string w(text.substr(0, x));
  const std::string h(text.substr(x + 1));
  return parse(w, out.width) && parse(h, out.height) && out.width >= 0 && out.height >= 0;
}

void ScriptRunner::print(const std::string& line) {
  out_ << line << '\n';
  out_.flush();
}

Result<void> ScriptRunner::run(std::string_view line) {
  // '#' starts a comment, at the start of a line or after a command.
  const Words w = split(line.substr(0, line.find('#')));
  if (w.empty()) return {};
  const std::string& command = w[0];
  if (command == "frames") return frames(w);
  if (command == "press" || command == "release" || command == "tap") return pointer(w);
  if (command == "tap_entity") return tap_entity(w);
  if (command == "display") return display(w);
  if (command == "signed_in") return flag(w);
  if (command == "msaa") return msaa(w);
  if (command == "goto") return go_to(w);
  if (command == "run_until") return run_until(w);
  if (command == "autoplay") return autoplay(w);
  if (command == "mark_pause" || command == "mark_run") return mark(w);
  // With extra words, a dump falls through to the unknown command error.
  if (command == "dump" && w.size() == 1) {
    print(dump_state(session_).dump());
    return {};
  }
  if (command == "dump_draws" && w.size() == 1) {
    print(dump_draws(session_).dump());
    return {};
  }
  return Error{"unknown command " + shown_word(command)};
}

Result<void> ScriptRunner::frames(const Words& w) {
  long long count = 0;
  if (w.size() < 2 || w.size() > 3 || !parse(w[1], count) || count < 0 || count > max_frames) {
    return Error{"usage: frames N [US] (N at most " + std::to_string(max_frames) + ")"};
  }
  const Result<std::int64_t> us = frame_time(w, 2);
  if (!us) return Error{us.error()};
  // The cast keeps the value, since count is at most max_frames, 100,000,000.
  session_.run_frames(static_cast<int>(count), *us);
  return {};
}

Result<void> ScriptRunner::pointer(const Words& w) {
  double x = 0, y = 0;
  if (w.size() != 3 || !parse(w[1], x) || !parse(w[2], y)) {
    return Error{"usage: " + w[0] + " X Y"};
  }
  if (w[0] == "press") {
    session_.press(x, y);
  } else if (w[0] == "release") {
    session_.release(x, y);
  } else {
    session_.tap(x, y);
  }
  return {};
}

Result<void> ScriptRunner::tap_entity(const Words& w) {
  if (w.size() != 2) return Error{"usage: tap_entity KIND"};
  Entity* entity = session_.scene().first_of_kind(w[1]);
  if (entity == nullptr) return Error{"no entity of kind " + shown_word(w[1])};
  const Point at = session_.screen_position(*entity);
  session_.tap(at.x, at.y);
  return {};
}

Result<void> ScriptRunner::display(const Words& w) {
  Size size;
  if (w.size() != 3 || !parse(w[1], size.width) || !parse(w[2], size.height) || size.width < 0 ||
      size.height < 0) {
    return Error{"usage: display W H"};
  }
  session_.device().display.set_size(size);
  return {};
}

Result<void> ScriptRunner::flag(const Words& w) {
  if (w.size() != 2 || (w[1] != "0" && w[1] != "1")) return Error{"usage: signed_in 0|1"};
  session_.device().services.set_signed_in(w[1] == "1");
  return {};
}

Result<void> ScriptRunner::msaa(const Words& w) {
  int sum = 0;
  if (w.size() != 2 || !parse(w[1], sum) || sum < 0) return Error{"usage: msaa SUM"};
  session_.device().display.set_levels(sum);
  return {};
}

Result<void> ScriptRunner::go_to(const Words& w) {
  if (!goto_refused_.empty()) return Error{goto_refused_};
  // The word count is tested first, so w[1] is read only when it exists. A wrong count and an
  // unknown name both end as nullopt and share one usage error.
  const auto screen = w.size() == 2 ? screen_named(w[1]) : std::nullopt;
  if (!screen) return Error{"usage: goto SCREEN (a screen's name)"};
  session_.runtime().context().go_to(*screen);
  return {};
}

Result<void> ScriptRunner::run_until(const Words& w) {
  const auto screen = w.size() >= 3 ? screen_named(w[1]) : std::nullopt;
  long long most = 0;
  if (!screen || w.size() > 4 || !parse(w[2], most) || most < 0 || most > max_frames) {
    return Error{"usage: run_until SCREEN MAXFRAMES [US] (MAXFRAMES at most " +
                 std::to_string(max_frames) + ")"};
  }
  const Result<std::int64_t> us = frame_time(w, 3);
  if (!us) return Error{us.error()};
  // The screen is tested before each frame, so nothing runs when it is already showing. With a
  // limit of 3 and a screen that appears on the third frame, the count ends the loop, and the test
  // below still finds the screen.
  for (long long i = 0; i < most && session_.screen() != *screen; ++i)
    session_.run_frame(*us);
  if (session_.screen() != *screen) {
    return Error{"run_until: " + w[1] + " not shown within " + std::to_string(most) + " frames"};
  }
  return {};
}

Result<void> ScriptRunner::autoplay(const Words& w) {
  if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return Error{"usage: autoplay on|off"};
  session_.set_autoplay(w[1] == "on");
  return {};
}

Result<void> ScriptRunner::mark(const Words& w) {
  if (recorder_ == nullptr) return Error{w[0] + " needs --record"};
  if (w[0] == "mark_run") {
    if (w.size() != 2 || w[1].size() > max_run_id_bytes) return Error{"usage: mark_run ID"};
    recorder_->mark_run(w[1]);
    return {};
  }
  std::int64_t us = 0;
  if (w.size() != 2 || !parse(w[1], us) || us < 0) return Error{"usage: mark_pause US"};
  recorder_->mark_pause(us);
  return {};
}

}  // namespace zintra
