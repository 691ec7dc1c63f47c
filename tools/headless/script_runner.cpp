#include "tools/headless/script_runner.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "tools/headless/session_dump.h"

namespace zintra {
namespace {

template <typename Number>
bool parse(const std::string& word, Number& out) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
  if constexpr (std::is_floating_point_v<Number>) {
    if (!std::isfinite(out)) return false;
  }
  return error == std::errc{} && end == word.data() + word.size();
}

std::vector<std::string> split(std::string_view line) {
  std::istringstream in{std::string(line)};
  std::vector<std::string> words;
  for (std::string word; in >> word;)
    words.push_back(word);
  return words;
}

bool fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// A word from the script as an error shows it: quoted, control bytes escaped, a long word cut.
std::string shown_word(std::string_view word) {
  constexpr std::size_t shown = 40;
  std::size_t cut = std::min(word.size(), shown);
  // Never split a UTF-8 sequence.
  while (cut < word.size() && cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80)
    --cut;
  std::string out = "'";
  for (const char c : word.substr(0, cut)) {
    const auto byte = static_cast<unsigned char>(c);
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

constexpr std::int64_t max_frame_us = 3'600'000'000;  // an hour: anything longer is a typo

bool frame_time(const std::vector<std::string>& w, std::size_t at, std::int64_t& us,
                std::string& error) {
  us = 16667;
  if (w.size() <= at) return true;
  if (!parse(w[at], us) || us < 0 || us > max_frame_us) {
    return fail(error, "bad frame time " + shown_word(w[at]));
  }
  return true;
}

}  // namespace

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

bool ScriptRunner::run(std::string_view line, std::string& error) {
  // '#' starts a comment, at the start of a line or after a command.
  const Words w = split(line.substr(0, line.find('#')));
  if (w.empty()) return true;
  const std::string& command = w[0];
  if (command == "frames") return frames(w, error);
  if (command == "press" || command == "release" || command == "tap") return pointer(w, error);
  if (command == "tap_entity") return tap_entity(w, error);
  if (command == "display") return display(w, error);
  if (command == "signed_in") return flag(w, error);
  if (command == "msaa") return msaa(w, error);
  if (command == "goto") return go_to(w, error);
  if (command == "run_until") return run_until(w, error);
  if (command == "autoplay") return autoplay(w, error);
  if (command == "dump" && w.size() == 1) {
    print(dump_state(session_).dump());
    return true;
  }
  if (command == "dump_draws" && w.size() == 1) {
    print(dump_draws(session_).dump());
    return true;
  }
  return fail(error, "unknown command " + shown_word(command));
}

bool ScriptRunner::frames(const Words& w, std::string& error) {
  long long count = 0;
  if (w.size() < 2 || w.size() > 3 || !parse(w[1], count) || count < 0 || count > max_frames) {
    return fail(error, "usage: frames N [US] (N at most " + std::to_string(max_frames) + ")");
  }
  std::int64_t us = 0;
  if (!frame_time(w, 2, us, error)) return false;
  session_.run_frames(static_cast<int>(count), us);
  return true;
}

bool ScriptRunner::pointer(const Words& w, std::string& error) {
  double x = 0, y = 0;
  if (w.size() != 3 || !parse(w[1], x) || !parse(w[2], y)) {
    return fail(error, "usage: " + w[0] + " X Y");
  }
  if (w[0] == "press") {
    session_.press(x, y);
  } else if (w[0] == "release") {
    session_.release(x, y);
  } else {
    session_.tap(x, y);
  }
  return true;
}

bool ScriptRunner::tap_entity(const Words& w, std::string& error) {
  if (w.size() != 2) return fail(error, "usage: tap_entity KIND");
  Entity* entity = session_.scene().first_of_kind(w[1]);
  if (entity == nullptr) return fail(error, "no entity of kind " + shown_word(w[1]));
  const Point at = session_.screen_position(*entity);
  session_.tap(at.x, at.y);
  return true;
}

bool ScriptRunner::display(const Words& w, std::string& error) {
  Size size;
  if (w.size() != 3 || !parse(w[1], size.width) || !parse(w[2], size.height) || size.width < 0 ||
      size.height < 0) {
    return fail(error, "usage: display W H");
  }
  session_.device().display.set_size(size);
  return true;
}

bool ScriptRunner::flag(const Words& w, std::string& error) {
  if (w.size() != 2 || (w[1] != "0" && w[1] != "1")) return fail(error, "usage: signed_in 0|1");
  session_.device().services.set_signed_in(w[1] == "1");
  return true;
}

bool ScriptRunner::msaa(const Words& w, std::string& error) {
  int sum = 0;
  if (w.size() != 2 || !parse(w[1], sum) || sum < 0) return fail(error, "usage: msaa SUM");
  session_.device().display.set_levels(sum);
  return true;
}

bool ScriptRunner::go_to(const Words& w, std::string& error) {
  const auto screen = w.size() == 2 ? screen_named(w[1]) : std::nullopt;
  if (!screen) return fail(error, "usage: goto SCREEN (a screen's name)");
  session_.runtime().context().go_to(*screen);
  return true;
}

bool ScriptRunner::run_until(const Words& w, std::string& error) {
  const auto screen = w.size() >= 3 ? screen_named(w[1]) : std::nullopt;
  long long most = 0;
  if (!screen || w.size() > 4 || !parse(w[2], most) || most < 0 || most > max_frames) {
    return fail(error, "usage: run_until SCREEN MAXFRAMES [US] (MAXFRAMES at most " +
                           std::to_string(max_frames) + ")");
  }
  std::int64_t us = 0;
  if (!frame_time(w, 3, us, error)) return false;
  for (long long i = 0; i < most && session_.screen() != *screen; ++i)
    session_.run_frame(us);
  if (session_.screen() != *screen) {
    return fail(error, "run_until: " + w[1] + " not shown within " + w[2] + " frames");
  }
  return true;
}

bool ScriptRunner::autoplay(const Words& w, std::string& error) {
  if (w.size() != 2 || (w[1] != "on" && w[1] != "off"))
    return fail(error, "usage: autoplay on|off");
  session_.set_autoplay(w[1] == "on");
  return true;
}

}  // namespace zintra
