// `leaderboard`: signs the player in to game services, or shows the leaderboards once signed in.
#pragma once

#include "content/game_entity.h"
#include "screens/button.h"

namespace zintra {

class Leaderboard final : public GameKind<Leaderboard> {
 public:
  Button button;  // the panel's slide plays its tween

  [[nodiscard]] std::string_view kind() const override { return "leaderboard"; }
  void create(GameContext& context) override;
  [[nodiscard]] bool button_enabled(GameContext& context) override;
  void end_step(GameContext& context) override;
  void released(GameContext& context) override;
  void draw(GameContext& context) override;

 private:
  void anchor(GameContext& context);
};

}  // namespace zintra
