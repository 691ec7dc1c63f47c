// Runs zintra-headless's script commands, one line at a time, against a session.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/launch_recorder.h"
#include "platform/result.h"
#include "tools/headless/headless_session.h"

namespace zintra {

class ScriptRunner {
 public:
  // The most frames one `frames` or `run_until` runs, about an hour of headless play: a typo in
  // a count cannot run for days.
  static constexpr long long max_frames = 100'000'000;

  ScriptRunner(HeadlessSession& session, std::ostream& out) : session_(session), out_(out) {}

  // Fails with a message when the line is not a command it knows or its arguments are bad.
  [[nodiscard]] Result<void> run(std::string_view line);
  // From now on `goto` fails, saying why.
  void refuse_goto(std::string why) { goto_refused_ = std::move(why); }
  // `mark_pause` and `mark_run` write their marks here; without one they fail.
  void record_marks_into(LaunchRecorder* recorder) { recorder_ = recorder; }

 private:
  using Words = std::vector<std::string>;
  Result<void> frames(const Words& w);
  Result<void> pointer(const Words& w);
  Result<void> tap_entity(const Words& w);
  Result<void> display(const Words& w);
  Result<void> flag(const Words& w);
  Result<void> msaa(const Words& w);
  Result<void> go_to(const Words& w);
  Result<void> run_until(const Words& w);
  Result<void> autoplay(const Words& w);
  Result<void> mark(const Words& w);
  void print(const std::string& line);

  HeadlessSession& session_;
  std::ostream& out_;
  std::string goto_refused_;
  LaunchRecorder* recorder_ = nullptr;
};

// "WxH" as a size of positive whole numbers.
[[nodiscard]] bool parse_size(std::string_view text, Size& out);

}  // namespace zintra
