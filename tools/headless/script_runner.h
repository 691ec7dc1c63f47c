// Runs zintra-headless's script commands, one line at a time, against a session.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/headless/headless_session.h"

namespace zintra {

class ScriptRunner {
 public:
  // The most frames one `frames` or `run_until` runs, about an hour of headless play: a typo in
  // a count cannot run for days.
  static constexpr long long max_frames = 100'000'000;

  ScriptRunner(HeadlessSession& session, std::ostream& out) : session_(session), out_(out) {}

  // False with a message when the line is not a command it knows or its arguments are bad.
  [[nodiscard]] bool run(std::string_view line, std::string& error);

 private:
  using Words = std::vector<std::string>;
  bool frames(const Words& w, std::string& error);
  bool pointer(const Words& w, std::string& error);
  bool tap_entity(const Words& w, std::string& error);
  bool display(const Words& w, std::string& error);
  bool flag(const Words& w, std::string& error);
  bool msaa(const Words& w, std::string& error);
  bool go_to(const Words& w, std::string& error);
  bool run_until(const Words& w, std::string& error);
  bool autoplay(const Words& w, std::string& error);
  void print(const std::string& line);

  HeadlessSession& session_;
  std::ostream& out_;
};

// "WxH" as a size of positive whole numbers.
[[nodiscard]] bool parse_size(std::string_view text, Size& out);

}  // namespace zintra
