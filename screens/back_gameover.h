// `back_gameover`: the home button, back to the start menu 20 delta units after its first
// release.
#pragma once

#include "content/game_entity.h"
#include "screens/button.h"

namespace zintra {

class BackGameover final : public GameKind<BackGameover> {
 public:
  [[nodiscard]] std::string_view kind() const override { return "back_gameover"; }
  void create(GameContext& context) override;
  [[nodiscard]] bool button_enabled(GameContext& context) override;
  void step(GameContext& context) override;
  void end_step(GameContext& context) override;
  void released(GameContext& context) override;
  void draw(GameContext& context) override;
  void fields(std::vector<Field>& out) const override;

  Button button;  // its fields are back_start and back_timer
};

}  // namespace zintra
