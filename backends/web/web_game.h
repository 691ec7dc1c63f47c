// One game on the page: its checked files, the browser back end, the game itself and the input
// the page queued since the last frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backends/web/web_platform.h"
#include "diagnostics/launch_recorder.h"
#include "diagnostics/run_watch.h"
#include "game/zintra_game.h"
#include "services/game_files.h"

namespace zintra {

class WebGame {
 public:
  // Checks the game's files and tells the page which assets to load; the error names the
  // unusable file.
  [[nodiscard]] static Result<std::unique_ptr<WebGame>> open(std::string_view manifest_text,
                                                             std::string_view deployment_text);

  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  // Once the page holds the fonts: the game's first screen starts. It draws text alone, so the
  // rest may still be arriving.
  void start();
  // Input arrives between frames; it all goes to the next one, in order.
  void queue(const InputEvent& event) { queued_.push_back(event); }
  void frame(std::int64_t microseconds, Size output);
  // The JSON that zintra-headless's dump prints, with the calls since the last ask; "null"
  // before the start.
  [[nodiscard]] const std::string& state();
  // What the page last heard of the buttons and the screen (page_mirror.h), as JSON; "null"
  // before the first frame. After each frame the page is told it again when it changed.
  [[nodiscard]] const std::string& focus() const { return focus_; }
  // The launch as recorded so far (every launch is), readable by zintra-headless --replay.
  [[nodiscard]] const std::string& recording();
  // The size of what recording() last made.
  [[nodiscard]] std::size_t recording_size() const { return recording_.size(); }
  // The loading screen shows, the one screen that draws no sprite and plays no sound.
  [[nodiscard]] bool loading() const {
    return game_ != nullptr && game_->screen() == ScreenId::loading_screen;
  }
  // Marks for the board server: the page was hidden this long; the board's id for the run.
  void mark_pause(std::int64_t microseconds) { recorder_.mark_pause(microseconds); }
  void mark_run(std::string run_id) { recorder_.mark_run(std::move(run_id)); }

  // A run from the board played on the canvas, while the player's own game stands still: empty
  // when it can be watched, else why not in a player's words (and nothing is watched).
  [[nodiscard]] const std::string& watch(std::string recording, const std::string& run_id);
  [[nodiscard]] bool watching() const { return watch_ != nullptr; }
  // Only while watching; a frame of the page's clock, as frame() is. True when a frame reached
  // the canvas since the last call (a seek's too), so the page shows it.
  [[nodiscard]] bool watch_frame(std::int64_t microseconds, Size output);
  [[nodiscard]] RunWatch* watched() { return watch_.get(); }
  // Where the watched run stands, for the page's controls, as JSON; "null" when none.
  [[nodiscard]] const std::string& watch_state();
  void stop_watching();

 private:
  explicit WebGame(GameFiles files);
  void announce_assets() const;
  void tell_page_of_buttons();

  AssetManifest manifest_;
  Deployment deployment_;
  WebPlatform platform_{manifest_, !deployment_.leaderboard_server.empty()};
  LaunchRecorder recorder_;
  std::unique_ptr<ZintraGame> game_;
  std::vector<InputEvent> queued_;
  std::vector<InputEvent> delivering_;
  std::string state_;
  std::string focus_ = "null";
  std::string recording_;
  std::unique_ptr<RunWatch> watch_;
  std::string watch_state_;
  std::string watch_problem_;
};

}  // namespace zintra
