// `rate_game`: opens the store's rating prompt, but only while it stands at its own place.
#pragma once

#include "game/game_entity.h"

namespace zintra {

class RateGame final : public GameKind<RateGame> {
 public:
  TweenHandle rate_tween;  // played by the button itself and by the settings panel's slide

  [[nodiscard]] std::string_view kind() const override { return "rate_game"; }
  void create(GameContext& context) override;
  void end_step(GameContext& context) override;
  void released(GameContext& context) override;
  void draw(GameContext& context) override;

 private:
  [[nodiscard]] static double anchor_x(GameContext& context);
  void anchor(GameContext& context);
};

}  // namespace zintra
