/*
 * Logs play, gain and stop calls under the sound's manifest name, then forwards them with the
 * original id, so the entry exists before the wrapped audio acts.
 */
#include "diagnostics/recording_audio.h"

namespace zintra {

const std::string& RecordingAudio::name(SoundId sound) const {
  static const std::string unknown = "?";
  // An id past the end of the manifest logs as "?" instead of reading outside the vector.
  return sound < assets_.sounds.size() ? assets_.sounds[sound].name : unknown;
}

void RecordingAudio::play(SoundId sound, bool looped, int priority) {
  log_.add("sound_play", {name(sound), looped ? 1 : 0, priority});
  inner_.play(sound, looped, priority);
}

void RecordingAudio::set_gain(SoundId sound, double gain, int milliseconds) {
  log_.add("sound_gain", {name(sound), gain, milliseconds});
  inner_.set_gain(sound, gain, milliseconds);
}

void RecordingAudio::stop(SoundId sound) {
  log_.add("sound_stop", {name(sound)});
  inner_.stop(sound);
}

void RecordingAudio::stop_all() {
  log_.add("sound_stop_all");
  inner_.stop_all();
}

}  // namespace zintra
