// `twitter`: shares the best score through Twitter's tweet intent, 20 delta units after a
// release.
#pragma once

#include "content/game_entity.h"
#include "screens/button.h"

namespace zintra {

class Twitter final : public GameKind<Twitter> {
 public:
  [[nodiscard]] std::string_view kind() const override { return "twitter"; }
  void create(GameContext& context) override;
  [[nodiscard]] bool button_enabled(GameContext& context) override;
  void step(GameContext& context) override;
  void end_step(GameContext& context) override;
  void released(GameContext& context) override;
  void draw(GameContext& context) override;
  void fields(std::vector<Field>& out) const override;

  Button button;  // its fields are twit_start and twit_timer
};

}  // namespace zintra
