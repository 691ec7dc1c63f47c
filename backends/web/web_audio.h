// Sound through the page's WebAudio graph. Priorities have no meaning there (WebAudio mixes
// every voice).
#pragma once

#include "platform/asset_manifest.h"
#include "platform/audio.h"

namespace zintra {

class WebAudio final : public Audio {
 public:
  explicit WebAudio(const AssetManifest& assets) : assets_(assets) {}

  void play(SoundId sound, bool looped, int priority) override;
  [[nodiscard]] bool is_playing(SoundId sound) override;
  void set_gain(SoundId sound, double gain, int milliseconds) override;
  void stop(SoundId sound) override;
  void stop_all() override;

 private:
  [[nodiscard]] bool known(SoundId sound) const { return sound < assets_.sounds.size(); }

  const AssetManifest& assets_;
};

}  // namespace zintra
