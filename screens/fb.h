// `fb`: shares the best score through the Facebook feed dialog, 20 delta units after a release.
#pragma once

#include "content/game_entity.h"
#include "screens/button.h"

namespace zintra {

class Fb final : public GameKind<Fb> {
 public:
  [[nodiscard]] std::string_view kind() const override { return "fb"; }
  void create(GameContext& context) override;
  [[nodiscard]] bool button_enabled(GameContext& context) override;
  void step(GameContext& context) override;
  void end_step(GameContext& context) override;
  void released(GameContext& context) override;
  void draw(GameContext& context) override;
  void fields(std::vector<Field>& out) const override;

  Button button;  // its fields are fb_start and fb_timer
};

}  // namespace zintra
