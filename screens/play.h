// `play`: starts a run 40 delta units after its first release. It answers from the first frame,
// also before it has faded in.
#pragma once

#include "game/game_entity.h"

namespace zintra {

class Play final : public GameKind<Play> {
 public:
  TweenHandle play_tween;  // played by the button itself and by the settings panel's slide

  [[nodiscard]] std::string_view kind() const override { return "play"; }
  void create(GameContext& context) override;
  void step(GameContext& context) override;
  void released(GameContext& context) override;
  void draw(GameContext& context) override;
  void fields(std::vector<Field>& out) const override;

  double start_game = 0;
  double start_timer = 0;  // delta units since the first release
};

}  // namespace zintra
