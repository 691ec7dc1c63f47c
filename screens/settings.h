// `settings`: opens the settings panel on a press, once it has fully faded in.
#pragma once

#include "content/game_entity.h"
#include "screens/button.h"

namespace zintra {

class Settings final : public GameKind<Settings> {
 public:
  Button button;  // the panel's slide plays its tween

  [[nodiscard]] std::string_view kind() const override { return "settings"; }
  void create(GameContext& context) override;
  [[nodiscard]] bool button_enabled(GameContext& context) override;
  void end_step(GameContext& context) override;
  void pressed(GameContext& context) override;
  void draw(GameContext& context) override;

 private:
  void anchor(GameContext& context);
};

}  // namespace zintra
