// A recorded launch played back for someone to watch. The frames before the watched run replay
// unseen and silent at full speed; from the run's first frame on, frames play as the viewer's
// clock allows, at 1x, 2x or 4x, with sound only at 1x. Seeking back replays from the start,
// unseen. Before anything is shown the whole launch is replayed once and every checkpoint
// checked, so a recording this game does not play exactly as recorded is never shown.
//
//   RunWatch watch(bytes, assets, deployment, viewer);   // the back end's canvas, audio, display,
//   ... if (!watch.problem().empty()) say(watch.problem()); each frame: watch.advance(elapsed_us);
//   present when watch.drew() says so
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "diagnostics/discarding_storage.h"
#include "diagnostics/watch_audio.h"
#include "diagnostics/watch_canvas.h"
#include "game/zintra_game.h"
#include "platform/asset_manifest.h"
#include "platform/null_services.h"
#include "platform/platform.h"
#include "services/deployment.h"

namespace zintra {

class RunWatch {
 public:
  static constexpr int fastest = 4;

  // Of the viewer's platform only its canvas, audio, display, random source and problem log are
  // reached: a watched game writes no save and posts, shares and reports nothing. With a run id,
  // the watch starts at that run's first frame; without, at the launch's first.
  RunWatch(std::string recording, const AssetManifest& assets, const Deployment& deployment,
           const Platform& viewer, const std::string& run_id = {});
  ~RunWatch();
  RunWatch(const RunWatch&) = delete;
  RunWatch& operator=(const RunWatch&) = delete;

  // Empty while the run can be watched; otherwise why not, in a player's words.
  [[nodiscard]] const std::string& problem() const { return problem_; }
  [[nodiscard]] bool ended() const;

  [[nodiscard]] std::uint64_t first_frame() const { return first_frame_; }
  [[nodiscard]] std::uint64_t last_frame() const { return last_frame_; }
  // The frame the watched run's game over showed in (the launch's first run without an id);
  // 0 when it has none.
  [[nodiscard]] std::uint64_t gameover_frame() const { return gameover_frame_; }
  [[nodiscard]] std::uint64_t frame() const;
  // The game time of the frames from the first watched one up to the current, and in all.
  [[nodiscard]] std::int64_t elapsed_us() const { return elapsed_us_; }
  [[nodiscard]] std::int64_t length_us() const { return length_us_; }

  [[nodiscard]] int speed() const { return speed_; }
  void set_speed(int speed);  // 1, 2 or 4
  [[nodiscard]] bool paused() const { return paused_; }
  void set_paused(bool paused);

  // The viewer's time since the last call: plays the frames it covers, drawing the last of
  // them. Returns how many were played.
  int advance(std::int64_t viewer_us);
  // Replays unseen to the frame (kept within the watched ones) and draws it.
  void seek(std::uint64_t frame);
  // A frame reached the viewer's canvas since the last call.
  [[nodiscard]] bool drew();

  [[nodiscard]] ZintraGame& game();

 private:
  struct Launch;

  void check_recording(const std::string& run_id);
  void restart();
  bool play_frame(bool shown);
  void fit_screen();

  std::string bytes_;
  const AssetManifest& assets_;
  const Deployment& deployment_;
  Display& viewer_display_;
  WatchCanvas canvas_;
  WatchAudio audio_;
  DiscardingStorage storage_;
  NullServices services_;
  Platform platform_;
  std::unique_ptr<Launch> launch_;
  std::string problem_;
  std::uint64_t first_frame_ = 1;
  std::uint64_t last_frame_ = 0;
  std::uint64_t gameover_frame_ = 0;
  std::int64_t elapsed_us_ = 0;
  std::int64_t length_us_ = 0;
  std::int64_t budget_us_ = 0;
  std::int64_t last_frame_us_ = 16667;
  std::uint64_t drawn_seen_ = 0;
  int speed_ = 1;
  bool paused_ = false;
};

}  // namespace zintra
