// The sound of a watched run: the viewer's own, silent while frames are skipped or played fast.
// The looped sounds the game believes playing start again when the sound comes back, so the
// music goes on after a seek; how the game is answered comes from the recording either way.
#pragma once

#include <map>

#include "platform/audio.h"

namespace zintra {

class WatchAudio final : public Audio {
 public:
  explicit WatchAudio(Audio& inner) : inner_(inner) {}

  void set_audible(bool audible);
  [[nodiscard]] bool audible() const { return audible_; }

  void play(SoundId sound, bool looped, int priority) override;
  [[nodiscard]] bool is_playing(SoundId sound) override;
  void set_gain(SoundId sound, double gain, int milliseconds) override;
  void stop(SoundId sound) override;
  void stop_all() override;

 private:
  struct Loop {
    int priority = 0;
    double gain = 1;
  };

  Audio& inner_;
  bool audible_ = true;
  std::map<SoundId, Loop> loops_;  // looped sounds the game has started and not stopped
};

}  // namespace zintra
