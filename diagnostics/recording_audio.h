// Audio that records every call into a call log, then passes it to the audio it wraps.
#pragma once

#include <string>

#include "diagnostics/call_log.h"
#include "platform/asset_manifest.h"
#include "platform/audio.h"

namespace zintra {

class RecordingAudio final : public Audio {
 public:
  RecordingAudio(Audio& inner, const AssetManifest& assets, CallLog& log)
      : inner_(inner), assets_(assets), log_(log) {}

  void play(SoundId sound, bool looped, int priority) override;
  [[nodiscard]] bool is_playing(SoundId sound) override { return inner_.is_playing(sound); }
  void set_gain(SoundId sound, double gain, int milliseconds) override;
  void stop(SoundId sound) override;
  void stop_all() override;

 private:
  [[nodiscard]] const std::string& name(SoundId sound) const;

  Audio& inner_;
  const AssetManifest& assets_;
  CallLog& log_;
};

}  // namespace zintra
