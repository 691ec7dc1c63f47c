/*
 * Counts how often a sound was started looped; a single stop erases the whole count, however high.
 */
#include "backends/headless/headless_audio.h"

namespace zintra {

void HeadlessAudio::play(SoundId sound, bool looped, int) {
  if (looped) ++looping_[sound];
}

bool HeadlessAudio::is_playing(SoundId sound) {
  const auto found = looping_.find(sound);
  return found != looping_.end() && found->second > 0;
}

}  // namespace zintra
