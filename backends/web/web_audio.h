// Sound through the page's WebAudio graph. Priorities have no meaning there (WebAudio mixes
// every voice), so they are only recorded.
#pragma once

#include <string>

#include "platform/asset_manifest.h"
#include "platform/audio.h"
#include "diagnostics/call_recorder.h"

namespace zintra {

class WebAudio final : public Audio {
 public:
  WebAudio(const AssetManifest& assets, CallRecorder& calls) : assets_(assets), calls_(calls) {}

  void play(SoundId sound, bool looped, int priority) override;
  [[nodiscard]] bool is_playing(SoundId sound) override;
  void set_gain(SoundId sound, double gain, int milliseconds) override;
  void stop(SoundId sound) override;
  void stop_all() override;

 private:
  [[nodiscard]] bool known(SoundId sound) const { return sound < assets_.sounds.size(); }
  [[nodiscard]] const std::string& name(SoundId sound) const { return assets_.sounds[sound].name; }

  const AssetManifest& assets_;
  CallRecorder& calls_;
};

}  // namespace zintra
