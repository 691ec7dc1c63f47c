// `fb`: shares the best score through the Facebook feed dialog, 20 delta units after a release.
#pragma once

#include "foundation/tween.h"
#include "game/game_entity.h"

namespace zintra {

class Fb final : public GameKind<Fb> {
 public:
  [[nodiscard]] std::string_view kind() const override { return "fb"; }
  void create(GameContext& context) override;
  void step(GameContext& context) override;
  void end_step(GameContext& context) override;
  void released(GameContext& context) override;
  void draw(GameContext& context) override;
  void fields(std::vector<Field>& out) const override;

  TweenHandle fb_click;
  double fb_start = 0;
  double fb_timer = 0;
};

}  // namespace zintra
