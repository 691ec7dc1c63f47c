/*
 * Checks that the music is not playing before it starts it, so repeated calls neither restart the
 * track nor reset its gain.
 */
#include "content/music_rule.h"

#include "content/asset_names.h"
#include "content/game_context.h"
#include "content/game_state.h"

namespace zintra {

void music_rule(GameContext& context) {
  if (context.game_state.sound_ok != 1) return;
  Audio& audio = context.platform.audio;
  if (audio.is_playing(sound_id(Sound::music))) return;
  audio.play(sound_id(Sound::music), true, 10);
  audio.set_gain(sound_id(Sound::music), 0.75, 0);
}

}  // namespace zintra
