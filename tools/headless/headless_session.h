// One game on the headless back end, driven frame by frame: what zintra-headless, the tests
// and the benchmarks run.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "diagnostics/launch_tap.h"
#include "game/zintra_game.h"
#include "tools/headless/asset_folder.h"

namespace zintra {

struct SessionOptions {
  PlatformKind os = PlatformKind::desktop;
  // The browser build's way: every other platform, sharing through web pages.
  bool shares_on_web = false;
  // The store the rating prompt opens, where it is not the kind's (the browser on Android).
  std::optional<PlatformKind> store;
  // The browser with a board server in its deployment: a board's game services and analytics.
  bool board_services = false;
  std::uint64_t seed = 1;
  Size display{576, 1024};
  ScreenId first = ScreenId::loading_screen;
  // The folder that holds "saves.ini"; empty: a fresh temporary folder, removed at the end.
  std::string save_dir;
  // Used instead of files in save_dir when set (tests count its calls).
  Storage* storage = nullptr;
  // Stands between the back end and the game when set: a recording or a replay.
  LaunchTap* tap = nullptr;
};

// The files of a save folder, this system's way.
[[nodiscard]] std::unique_ptr<Storage> save_folder_storage(const std::string& folder);

class HeadlessSession {
 public:
  HeadlessSession(const GameFiles& files, const SessionOptions& options);
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  void run_frame(std::int64_t microseconds = 16667);
  void run_frames(int count, std::int64_t microseconds = 16667);

  // Input at screen pixels, delivered in the next frame's input phase.
  void press(double x, double y);
  void release(double x, double y);
  // A press in the next frame and the release in the frame after.
  void tap(double x, double y);
  // A key press: anywhere, never on an entity.
  void press_anywhere();
  void set_autoplay(bool on) { autoplay_ = on; }

  // Where an entity stands on the screen, through the current view.
  [[nodiscard]] Point screen_position(const Entity& entity) const;
  [[nodiscard]] Point screen_position(Point world) const;

  [[nodiscard]] HeadlessPlatform& device() { return *device_; }
  [[nodiscard]] ZintraGame& game() { return *game_; }
  [[nodiscard]] Runtime& runtime() { return game_->runtime(); }
  [[nodiscard]] Scene& scene() { return game_->runtime().scene(); }
  [[nodiscard]] ScreenId screen() const { return game_->screen(); }
  [[nodiscard]] const AssetManifest& manifest() const { return files_.manifest; }
  [[nodiscard]] Storage& storage() { return *storage_; }

 private:
  std::vector<InputEvent>& input_in(std::size_t frames_ahead);

  const GameFiles& files_;
  std::string save_dir_;
  bool remove_save_dir_ = false;
  std::unique_ptr<Storage> owned_storage_;
  Storage* storage_ = nullptr;
  std::unique_ptr<HeadlessPlatform> device_;
  std::unique_ptr<ZintraGame> game_;
  std::deque<std::vector<InputEvent>> pending_;
  LaunchTap* tap_ = nullptr;
  bool autoplay_ = false;
};

}  // namespace zintra
