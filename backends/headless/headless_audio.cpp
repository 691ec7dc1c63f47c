#include "backends/headless/headless_audio.h"

namespace zintra {

const std::string& HeadlessAudio::name(SoundId sound) const {
  static const std::string unknown = "?";
  return sound < assets_.sounds.size() ? assets_.sounds[sound].name : unknown;
}

void HeadlessAudio::play(SoundId sound, bool looped, int priority) {
  log_.add("sound_play", {name(sound), looped ? 1 : 0, priority});
  if (looped) ++looping_[sound];
}

bool HeadlessAudio::is_playing(SoundId sound) {
  const auto found = looping_.find(sound);
  return found != looping_.end() && found->second > 0;
}

void HeadlessAudio::set_gain(SoundId sound, double gain, int milliseconds) {
  log_.add("sound_gain", {name(sound), gain, milliseconds});
}

void HeadlessAudio::stop(SoundId sound) {
  log_.add("sound_stop", {name(sound)});
  looping_.erase(sound);
}

void HeadlessAudio::stop_all() {
  log_.add("sound_stop_all");
  looping_.clear();
}

}  // namespace zintra
