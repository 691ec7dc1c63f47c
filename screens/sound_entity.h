// `sound`: the sound toggle in the settings panel. It loads the stored setting when the start
// menu is built, and on each release switches all sound and music and stores the new setting.
#pragma once

#include "content/game_entity.h"
#include "screens/button.h"

namespace zintra {

class SoundEntity final : public GameKind<SoundEntity> {
 public:
  Button button;  // the panel's slide plays its tween

  [[nodiscard]] std::string_view kind() const override { return "sound"; }
  void create(GameContext& context) override;
  [[nodiscard]] bool button_enabled(GameContext& context) override;
  void step(GameContext& context) override;
  void released(GameContext& context) override;
  void draw(GameContext& context) override;

 private:
  void show_setting(const GameState& state);
};

}  // namespace zintra
