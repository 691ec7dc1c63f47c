// `globals`: the run reset when the game screen starts, and the score display.
#pragma once

#include "content/game_entity.h"

namespace zintra {

class Globals final : public GameKind<Globals> {
 public:
  [[nodiscard]] std::string_view kind() const override { return "globals"; }
  void create(GameContext& context) override;
  void draw(GameContext& context) override;
};

// Anti-aliasing for a display's multisampling report (the sum of its levels among 2, 4 and 8),
// or 0 to leave the display as it is.
[[nodiscard]] int antialias_for_levels(int levels);

}  // namespace zintra
