// `back_gameover`: the home button, back to the start menu 20 delta units after its first
// release.
#pragma once

#include "foundation/tween.h"
#include "game/game_entity.h"

namespace zintra {

class BackGameover final : public GameKind<BackGameover> {
 public:
  [[nodiscard]] std::string_view kind() const override { return "back_gameover"; }
  void create(GameContext& context) override;
  void step(GameContext& context) override;
  void end_step(GameContext& context) override;
  void released(GameContext& context) override;
  void draw(GameContext& context) override;
  void fields(std::vector<Field>& out) const override;

  TweenHandle back_click;
  double back_start = 0;
  double back_timer = 0;
};

}  // namespace zintra
