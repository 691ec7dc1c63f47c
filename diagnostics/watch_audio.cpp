/*
 * Passes the game's sound calls to the viewer's audio only while audible, but keeps the list of
 * loops up to date either way, so set_audible can start them again.
 */
#include "diagnostics/watch_audio.h"

namespace zintra {

void WatchAudio::set_audible(bool audible) {
  // RunWatch::advance repeats this call; without the early return, each repeat would start the
  // loops again.
  if (audible == audible_) return;
  audible_ = audible;
  if (!audible_) {
    inner_.stop_all();
    return;
  }
  for (const auto& [sound, loop] : loops_) {
    inner_.play(sound, true, loop.priority);
    inner_.set_gain(sound, loop.gain, 0);
  }
}

void WatchAudio::play(SoundId sound, bool looped, int priority) {
  if (looped) loops_[sound] = Loop{priority, 1};
  if (audible_) inner_.play(sound, looped, priority);
}

// While silent, only loops count as playing: a sound played once is not remembered.
bool WatchAudio::is_playing(SoundId sound) {
  return audible_ ? inner_.is_playing(sound) : loops_.contains(sound);
}

void WatchAudio::set_gain(SoundId sound, double gain, int milliseconds) {
  if (auto loop = loops_.find(sound); loop != loops_.end()) loop->second.gain = gain;
  if (audible_) inner_.set_gain(sound, gain, milliseconds);
}

void WatchAudio::stop(SoundId sound) {
  loops_.erase(sound);
  if (audible_) inner_.stop(sound);
}

void WatchAudio::stop_all() {
  loops_.clear();
  if (audible_) inner_.stop_all();
}

}  // namespace zintra
