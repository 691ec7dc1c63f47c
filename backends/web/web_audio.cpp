/*
 * Passes sound calls to the page by id once the manifest is known to hold that id. An unknown
 * sound is ignored and counts as not playing; the priority is dropped.
 */
#include "backends/web/web_audio.h"

#include "backends/web/page_bridge.h"

namespace zintra {

void WebAudio::play(SoundId sound, bool looped, int) {
  if (known(sound)) page_sound_play(sound, looped ? 1 : 0);
}

bool WebAudio::is_playing(SoundId sound) {
  return known(sound) && page_sound_playing(sound) != 0;
}

void WebAudio::set_gain(SoundId sound, double gain, int milliseconds) {
  if (known(sound)) page_sound_gain(sound, gain, milliseconds);
}

void WebAudio::stop(SoundId sound) {
  if (known(sound)) page_sound_stop(sound);
}

void WebAudio::stop_all() {
  page_sound_stop_all();
}

}  // namespace zintra
