// `globals`: the run reset when the game screen starts, and the score display.
#pragma once

#include "foundation/entity.h"

namespace zintra {

class Globals final : public Entity {
 public:
  [[nodiscard]] std::string_view kind() const override { return "globals"; }
  void create(Context& context) override;
  void draw(Context& context) override;
};

// Anti-aliasing for a display's multisampling report (the sum of its levels among 2, 4 and 8),
// or 0 to leave the display as it is.
[[nodiscard]] int antialias_for_levels(int levels);

}  // namespace zintra
