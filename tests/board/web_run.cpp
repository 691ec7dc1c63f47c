#include "tests/board/web_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "tests/support/headless_tool.h"
#include "tests/support/scratch_dir.h"

namespace zintra::test {
namespace {

// Frames of `us` each that last about `seconds`.
std::string frames_for(double seconds, std::int64_t us) {
  return std::to_string(static_cast<long long>(seconds * 1e6 / static_cast<double>(us)) + 1);
}

// The bot's frames in each half of its play.
long long half_frames(const WebRun& run) {
  return std::stoll(frames_for(run.autoplay_seconds / 2, run.frame_us));
}

long long progress_frame(const WebRun& run, std::size_t i, std::size_t count) {
  return 2 * half_frames(run) * static_cast<long long>(i + 1) / static_cast<long long>(count + 1);
}

// The script up to the presses that end the run.
std::string start_of(const WebRun& run, const std::string& us) {
  std::string script = "run_until start_menu " + frames_for(20, run.frame_us) + " " + us + "\n" +
                       "frames " + frames_for(1.5, run.frame_us) + " " + us + "\n" +
                       "tap_entity play\n" + "run_until game " + frames_for(5, run.frame_us) + " " +
                       us + "\n" + "dump_draws\n";
  if (!run.run_id.empty()) script += "mark_run " + run.run_id + "\n";
  script += "autoplay on\n";
  // What is written where in the bot's play, by its frame.
  std::multimap<long long, std::string> marks;
  for (std::size_t i = 0; i < run.progress_marks.size(); ++i)
    marks.emplace(progress_frame(run, i, run.progress_marks.size()),
                  "mark_run " + run.progress_marks[i] + "\n");
  std::string pause;
  if (run.pause_us != 0) pause = "mark_pause " + std::to_string(run.pause_us) + "\n";
  for (const std::string& m : run.pause_marks)
    pause += "mark_run " + m + "\n";
  if (!pause.empty()) marks.emplace(half_frames(run), pause);
  long long at = 0;
  for (const auto& [frame, text] : marks) {
    if (frame > at) script += "frames " + std::to_string(frame - at) + " " + us + "\n";
    script += text;
    at = std::max(at, frame);
  }
  return script + "frames " + std::to_string(std::max(1LL, 2 * half_frames(run) - at)) + " " + us +
         "\nautoplay off\n";
}

constexpr int most_presses = 12;

// Presses at odd moments until one launches into nothing (a corner holds no button): how many
// it takes, from a first run of the tool that dumps after each.
int presses_to_end(const WebRun& run, const std::string& us) {
  std::string script = start_of(run, us);
  for (int i = 0; i < most_presses; ++i)
    script += "tap 10 10\nframes " + frames_for(0.37, run.frame_us) + " " + us + "\ndump\n";
  ScratchDir dir;
  const ToolRun tool =
      run_headless_tool(script, "--os " + run.os + " --record " + dir.path_of("probe.zrec"));
  for (std::size_t i = 1; i < tool.lines.size(); ++i) {
    if (tool.lines[i].value("screen", std::string()) != "game") return static_cast<int>(i);
  }
  ADD_FAILURE() << "the run did not end: " << tool.errors;
  return most_presses;
}

}  // namespace

std::vector<std::int64_t> progress_game_us(const WebRun& run, std::size_t count) {
  std::vector<std::int64_t> out;
  for (std::size_t i = 0; i < count; ++i)
    out.push_back(progress_frame(run, i, count) * run.frame_us);
  return out;
}

std::int64_t pause_game_us(const WebRun& run) {
  return half_frames(run) * run.frame_us;
}

RecordedWebRun record_web_run(const WebRun& run) {
  const std::string us = std::to_string(run.frame_us);
  std::string script = start_of(run, us);
  const int presses = presses_to_end(run, us);
  for (int i = 1; i < presses; ++i)
    script += "tap 10 10\nframes " + frames_for(0.37, run.frame_us) + " " + us + "\n";
  script += "tap 10 10\nrun_until gameover " + frames_for(30, run.frame_us) + " " + us + "\n" +
            "dump_draws\ndump\nframes 3 " + us + "\n";
  ScratchDir dir;
  const std::string file = dir.path_of("run.zrec");
  const ToolRun tool = run_headless_tool(script, "--os " + run.os + " --record " + file);
  EXPECT_EQ(tool.exit_status, 0) << tool.errors;
  RecordedWebRun out;
  out.bytes = dir.get("run.zrec");
  if (tool.lines.size() != 3 || !tool.lines.back().contains("game_state")) {
    ADD_FAILURE() << "the tool printed " << tool.lines.size() << " lines";
    return out;
  }
  out.points = tool.lines[2]["game_state"]["points"].get<int>();
  // The frame that ended the game screen is the last one counted.
  out.game_us =
      (tool.lines[1]["frame"].get<std::int64_t>() - tool.lines[0]["frame"].get<std::int64_t>()) *
      run.frame_us;
  return out;
}

}  // namespace zintra::test
