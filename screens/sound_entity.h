// `sound`: the sound toggle in the settings panel. It loads the stored setting when the start
// menu is built, and on each release switches all sound and music and stores the new setting.
#pragma once

#include "game/game_entity.h"

namespace zintra {

class SoundEntity final : public GameKind<SoundEntity> {
 public:
  TweenHandle sound_tween;  // played by the button itself and by the settings panel's slide

  [[nodiscard]] std::string_view kind() const override { return "sound"; }
  void create(GameContext& context) override;
  void step(GameContext& context) override;
  void released(GameContext& context) override;
  void draw(GameContext& context) override;

 private:
  void show_setting(const GameState& state);
};

}  // namespace zintra
