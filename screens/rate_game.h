// `rate_game`: opens the store's rating prompt, but only while it stands at its own place.
#pragma once

#include "content/game_entity.h"
#include "screens/button.h"

namespace zintra {

class RateGame final : public GameKind<RateGame> {
 public:
  Button button;  // the panel's slide plays its tween

  [[nodiscard]] std::string_view kind() const override { return "rate_game"; }
  void create(GameContext& context) override;
  [[nodiscard]] bool button_enabled(GameContext& context) override;
  void end_step(GameContext& context) override;
  void released(GameContext& context) override;
  void draw(GameContext& context) override;

 private:
  [[nodiscard]] static double anchor_x(GameContext& context);
  void anchor(GameContext& context);
};

}  // namespace zintra
