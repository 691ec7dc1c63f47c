// `back_gameover`: the home button, back to the start menu 20 delta units after its first
// release.
#pragma once

#include "foundation/entity.h"
#include "foundation/tween.h"

namespace zintra {

class BackGameover final : public Entity {
 public:
  [[nodiscard]] std::string_view kind() const override { return "back_gameover"; }
  void create(Context& context) override;
  void step(Context& context) override;
  void end_step(Context& context) override;
  void released(Context& context) override;
  void draw(Context& context) override;
  void fields(std::vector<Field>& out) const override;

  TweenHandle back_click;
  double back_start = 0;
  double back_timer = 0;
};

}  // namespace zintra
