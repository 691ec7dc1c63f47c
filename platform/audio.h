// Sound playback. Calls return at once; the game never waits on audio.
#pragma once

#include "platform/types.h"

namespace zintra {

class Audio {
 public:
  virtual ~Audio() = default;

  // Starts a new instance of the sound; several instances of one sound may play at once.
  virtual void play(SoundId sound, bool looped, int priority) = 0;
  [[nodiscard]] virtual bool is_playing(SoundId sound) = 0;
  // Gain of every instance of the sound, reached over the given milliseconds (0: at once).
  virtual void set_gain(SoundId sound, double gain, int milliseconds) = 0;
  // Stops every playing instance of the sound.
  virtual void stop(SoundId sound) = 0;
  virtual void stop_all() = 0;
};

}  // namespace zintra
