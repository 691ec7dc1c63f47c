// `player`: the spark. It rests on a circuit while the arrow turns, flies along the arrow on a
// press, keeps the view centred on itself, and fades the run out after a flight that is too long.
#pragma once

#include "content/game_entity.h"

namespace zintra {

class Player final : public GameKind<Player> {
 public:
  [[nodiscard]] std::string_view kind() const override { return "player"; }
  void create(GameContext& context) override;
  void step(GameContext& context) override;
  void draw(GameContext& context) override;
  void pressed_anywhere(GameContext& context) override;

 private:
  void fly(GameContext& context);
  void centre_view(GameContext& context) const;
  void draw_bolt(GameContext& context);
  void draw_instructions(GameContext& context);
  void take_colour(GameContext& context);
};

}  // namespace zintra
