// `retry`: starts a new run 20 delta units after its first release.
#pragma once

#include "content/game_entity.h"
#include "screens/button.h"

namespace zintra {

class Retry final : public GameKind<Retry> {
 public:
  [[nodiscard]] std::string_view kind() const override { return "retry"; }
  void create(GameContext& context) override;
  [[nodiscard]] bool button_enabled(GameContext& context) override;
  void step(GameContext& context) override;
  void released(GameContext& context) override;
  void draw(GameContext& context) override;
  void fields(std::vector<Field>& out) const override;

  Button button;  // its fields are retry_start and retry_timer
};

}  // namespace zintra
