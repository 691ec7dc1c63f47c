#include "screens/sound_entity.h"

#include "foundation/context.h"
#include "game/game_state.h"
#include "services/settings_file.h"

namespace zintra {

void SoundEntity::create(Context& context) {
  game_state.sound_tween = context.tweens.create(id());
  context.settings.open("saves.ini");
  game_state.sound_ok = context.settings.read("saves", "sound", 1);
  context.settings.close();
  show_setting();
}

void SoundEntity::step(Context& /*context*/) {
  show_setting();
}

void SoundEntity::released(Context& context) {
  context.settings.open("saves.ini");
  game_state.sound_ok = game_state.sound_ok == 1 ? 0 : 1;
  context.settings.write("saves", "sound", game_state.sound_ok);
  context.settings.close();
  show_setting();
  Audio& audio = context.platform.audio;
  if (game_state.sound_ok == 1) {
    // Not the music rule: the music was stopped with everything else, so it starts afresh.
    audio.play(sound_id(Sound::music), true, 10);
  } else {
    audio.stop_all();
  }
}

void SoundEntity::show_setting() {
  sprite = game_state.sound_ok == 1 ? Sprite::sound_on : Sprite::sound_off;
}

void SoundEntity::draw(Context& context) {
  context.painter.self(*this);
}

}  // namespace zintra
