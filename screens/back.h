// `back`: closes the settings panel on any press.
#pragma once

#include "content/game_entity.h"
#include "screens/button.h"

namespace zintra {

class Back final : public GameKind<Back> {
 public:
  Button button;  // the panel's slide plays its tween

  [[nodiscard]] std::string_view kind() const override { return "back"; }
  void create(GameContext& context) override;
  [[nodiscard]] bool button_enabled(GameContext& context) override;
  void end_step(GameContext& context) override;
  void pressed(GameContext& context) override;
  void draw(GameContext& context) override;
};

}  // namespace zintra
