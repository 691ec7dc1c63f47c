// Audio that plays nothing and records every call. A looped sound counts as playing until it
// is stopped; a one-shot sound has no length here, so it never counts as playing.
#pragma once

#include <map>

#include "platform/asset_manifest.h"
#include "platform/audio.h"
#include "diagnostics/call_log.h"

namespace zintra {

class HeadlessAudio final : public Audio {
 public:
  HeadlessAudio(const AssetManifest& assets, CallLog& log) : assets_(assets), log_(log) {}

  void play(SoundId sound, bool looped, int priority) override;
  [[nodiscard]] bool is_playing(SoundId sound) override;
  void set_gain(SoundId sound, double gain, int milliseconds) override;
  void stop(SoundId sound) override;
  void stop_all() override;

 private:
  [[nodiscard]] const std::string& name(SoundId sound) const;

  const AssetManifest& assets_;
  CallLog& log_;
  std::map<SoundId, int> looping_;
};

}  // namespace zintra
