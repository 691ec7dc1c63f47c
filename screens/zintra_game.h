// The whole game over a platform: the launch point every back end's main starts.
#pragma once

#include "foundation/runtime.h"
#include "services/deployment.h"
#include "services/settings_file.h"

namespace zintra {

class ZintraGame {
 public:
  ZintraGame(Platform& platform, const AssetManifest& assets, const Deployment& deployment,
             ScreenId first = ScreenId::loading_screen);

  // Runs one frame of the given duration with the input since the last one.
  void frame(const FrameInput& input) { runtime_.frame(input); }

  [[nodiscard]] Runtime& runtime() { return runtime_; }
  [[nodiscard]] SettingsFile& settings() { return settings_; }

 private:
  SettingsFile settings_;
  Runtime runtime_;
};

}  // namespace zintra
