// `fade`: the overlay that darkens the view after a miss and ends the run once it is opaque.
#pragma once

#include "content/game_entity.h"
#include "foundation/tween.h"

namespace zintra {

class Fade final : public GameKind<Fade> {
 public:
  [[nodiscard]] std::string_view kind() const override { return "fade"; }
  void create(GameContext& context) override;
  void step(GameContext& context) override;
  void draw(GameContext& context) override;

  TweenHandle fade_in;
};

}  // namespace zintra
