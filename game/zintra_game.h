// The whole game over a platform: the launch point every back end's main starts. It owns the
// game's state, so games can run side by side in one process.
#pragma once

#include "content/game_context.h"
#include "content/game_state.h"
#include "content/launch_point.h"
#include "content/screen_id.h"
#include "foundation/runtime.h"
#include "services/deployment.h"
#include "services/settings_file.h"

namespace zintra {

class ZintraGame final : private RuntimeClient {
 public:
  ZintraGame(Platform& platform, const AssetManifest& assets, const Deployment& deployment,
             ScreenId first = ScreenId::loading_screen);

  // Runs one frame of the given duration with the input since the last one.
  void frame(const FrameInput& input) { runtime_.frame(input); }

  [[nodiscard]] ScreenId screen() const { return static_cast<ScreenId>(runtime_.screen()); }
  [[nodiscard]] Runtime& runtime() { return runtime_; }
  [[nodiscard]] GameContext& context() { return game_context(runtime_.context()); }
  [[nodiscard]] SettingsFile& settings() { return settings_; }
  [[nodiscard]] GameState& game_state() { return game_state_; }
  [[nodiscard]] const GameState& game_state() const { return game_state_; }
  [[nodiscard]] LaunchPoint& launch_point() { return launch_point_; }
  [[nodiscard]] const LaunchPoint& launch_point() const { return launch_point_; }

 private:
  [[nodiscard]] std::unique_ptr<Context> extend(const Context& runtime) override;
  [[nodiscard]] const ScreenDefinition& screen(ScreenIndex index) const override;
  void clock(std::int64_t microseconds) override;

  const Deployment& deployment_;
  GameState game_state_;
  LaunchPoint launch_point_;
  SettingsFile settings_;
  Runtime runtime_;
};

}  // namespace zintra
