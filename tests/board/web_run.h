// Browser-like runs made by zintra-headless --os web --record, for the board's tests and
// benchmarks: a start menu, one run of the autoplay bot, its game over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zintra::test {

struct WebRun {
  std::string run_id;             // written as the run's mark; none when empty
  std::int64_t frame_us = 16667;  // every frame's time
  double autoplay_seconds = 8;    // of game time
  std::int64_t pause_us = 0;      // a pause mark in the run, when not 0
  std::string os = "web";
  // Witness marks from the server: spread evenly over the bot's play, and written with the
  // pause mark (as the page writes its hidden and shown reports' marks).
  std::vector<std::string> progress_marks;
  std::vector<std::string> pause_marks;
};

struct RecordedWebRun {
  std::string bytes;  // the recording
  int points = 0;     // as the game showed them at game over
  // The run's game time, from the frame numbers the tool showed as the game screen began and
  // as it ended.
  std::int64_t game_us = 0;
};

// The run's game time where each of `count` progress marks will stand, and where the pause does.
[[nodiscard]] std::vector<std::int64_t> progress_game_us(const WebRun& run, std::size_t count);
[[nodiscard]] std::int64_t pause_game_us(const WebRun& run);

// Fails the calling test when the tool fails.
[[nodiscard]] RecordedWebRun record_web_run(const WebRun& run);

}  // namespace zintra::test
