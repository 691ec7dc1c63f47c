// `player`: the spark. It rests on a circuit while the arrow turns, flies along the arrow on a
// press, keeps the view centred on itself, and fades the run out after a flight that is too long.
#pragma once

#include "foundation/entity.h"

namespace zintra {

class Player final : public Entity {
 public:
  [[nodiscard]] std::string_view kind() const override { return "player"; }
  void create(Context& context) override;
  void step(Context& context) override;
  void draw(Context& context) override;
  void pressed_anywhere(Context& context) override;

 private:
  void fly(Context& context);
  void centre_view(Context& context) const;
  void draw_bolt(Context& context);
  void draw_instructions(Context& context);
  void take_colour();
};

}  // namespace zintra
