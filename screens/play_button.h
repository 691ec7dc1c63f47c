// `play`: starts a run 40 delta units after its first release. It answers from the first frame,
// also before it has faded in.
#pragma once

#include "content/game_entity.h"
#include "screens/button.h"

namespace zintra {

class PlayButton final : public GameKind<PlayButton> {
 public:
  Button button;  // its fields are start_game and start_timer; the panel's slide plays its tween

  [[nodiscard]] std::string_view kind() const override { return "play"; }
  void create(GameContext& context) override;
  [[nodiscard]] bool button_enabled(GameContext& context) override;
  void step(GameContext& context) override;
  void released(GameContext& context) override;
  void draw(GameContext& context) override;
  void fields(std::vector<Field>& out) const override;
};

}  // namespace zintra
