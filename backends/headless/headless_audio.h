// Audio that plays nothing. A looped sound counts as playing until it is stopped; a one-shot
// sound has no length here, so it never counts as playing.
#pragma once

#include <map>

#include "platform/audio.h"

namespace zintra {

class HeadlessAudio final : public Audio {
 public:
  void play(SoundId sound, bool looped, int priority) override;
  [[nodiscard]] bool is_playing(SoundId sound) override;
  void set_gain(SoundId, double, int) override {}
  void stop(SoundId sound) override { looping_.erase(sound); }
  void stop_all() override { looping_.clear(); }

 private:
  std::map<SoundId, int> looping_;
};

}  // namespace zintra
