// `settings`: opens the settings panel on a press, once it has fully faded in.
#pragma once

#include "game/game_entity.h"

namespace zintra {

class Settings final : public GameKind<Settings> {
 public:
  TweenHandle settings_tween;  // played by the button itself and by the settings panel's slide

  [[nodiscard]] std::string_view kind() const override { return "settings"; }
  void create(GameContext& context) override;
  void end_step(GameContext& context) override;
  void pressed(GameContext& context) override;
  void draw(GameContext& context) override;

 private:
  void anchor(GameContext& context);
};

}  // namespace zintra
