/*
 * Plays an unlooped sound at priority 10 when sound_ok is exactly 1, and otherwise does nothing.
 */
#include "content/sound.h"

#include "content/asset_names.h"
#include "content/game_context.h"
#include "content/game_state.h"

namespace zintra {

void play_sound(GameContext& context, Sound sound) {
  if (context.game_state.sound_ok == 1) context.platform.audio.play(sound_id(sound), false, 10);
}

}  // namespace zintra
