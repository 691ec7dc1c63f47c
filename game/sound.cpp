/*
 * Hands the sound's id to the platform's audio when sound_ok equals 1.
 */
#include "game/sound.h"

#include "foundation/context.h"
#include "game/game_state.h"

namespace zintra {

void play_sound(Context& context, Sound sound) {
  if (game_state.sound_ok == 1) context.platform.audio.play(sound_id(sound), false, 10);
}

}  // namespace zintra
