/*
 * Keeps the sound setting in the game state, its stored copy and the toggle's sprite in agreement.
 * Creation loads the setting, a release flips and stores it, and the sprite follows the game
 * state.
 */
#include "screens/sound_entity.h"

#include "content/asset_names.h"
#include "content/game_context.h"
#include "content/game_state.h"
#include "services/settings_file.h"

namespace zintra {

void SoundEntity::create(GameContext& context) {
  button.create(context, id());
  context.settings.open(saves_file);
  context.game_state.sound_ok = context.settings.read(saved::sound);
  context.settings.close();
  show_setting(context.game_state);
}

bool SoundEntity::button_enabled(GameContext& /*context*/) {
  return true;
}

void SoundEntity::step(GameContext& context) {
  // Chosen again in each step, so a change to sound_ok made outside this class shows too.
  show_setting(context.game_state);
}

void SoundEntity::released(GameContext& context) {
  context.settings.open(saves_file);
  // Only 1 counts as on: 1 becomes 0, and any other stored value becomes 1.
  context.game_state.sound_ok = context.game_state.sound_ok == 1 ? 0 : 1;
  context.settings.write(saved::sound, context.game_state.sound_ok);
  context.settings.close();
  show_setting(context.game_state);
  Audio& audio = context.platform.audio;
  if (context.game_state.sound_ok == 1) {
    // Not the music rule: the music was stopped with everything else, so it starts afresh.
    audio.play(sound_id(Sound::music), true, 10);
  } else {
    audio.stop_all();
  }
}

void SoundEntity::show_setting(const GameState& state) {
  sprite = state.sound_ok == 1 ? Sprite::sound_on : Sprite::sound_off;
}

void SoundEntity::draw(GameContext& context) {
  context.painter.self(*this);
}

}  // namespace zintra
