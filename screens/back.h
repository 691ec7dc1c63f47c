// `back`: closes the settings panel on any press.
#pragma once

#include "game/game_entity.h"

namespace zintra {

class Back final : public GameKind<Back> {
 public:
  TweenHandle back_tween;  // played by the button itself and by the settings panel's slide

  [[nodiscard]] std::string_view kind() const override { return "back"; }
  void create(GameContext& context) override;
  void end_step(GameContext& context) override;
  void pressed(GameContext& context) override;
  void draw(GameContext& context) override;
};

}  // namespace zintra
