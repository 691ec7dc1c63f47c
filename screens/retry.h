// `retry`: starts a new run 20 delta units after its first release.
#pragma once

#include "foundation/tween.h"
#include "game/game_entity.h"

namespace zintra {

class Retry final : public GameKind<Retry> {
 public:
  [[nodiscard]] std::string_view kind() const override { return "retry"; }
  void create(GameContext& context) override;
  void step(GameContext& context) override;
  void released(GameContext& context) override;
  void draw(GameContext& context) override;
  void fields(std::vector<Field>& out) const override;

  TweenHandle retry_click;
  double retry_start = 0;
  double retry_timer = 0;
};

}  // namespace zintra
