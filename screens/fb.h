// `fb`: shares the best score through the Facebook feed dialog, 20 delta units after a release.
#pragma once

#include "foundation/entity.h"
#include "foundation/tween.h"

namespace zintra {

class Fb final : public Entity {
 public:
  [[nodiscard]] std::string_view kind() const override { return "fb"; }
  void create(Context& context) override;
  void step(Context& context) override;
  void end_step(Context& context) override;
  void released(Context& context) override;
  void draw(Context& context) override;
  void fields(std::vector<Field>& out) const override;

  TweenHandle fb_click;
  double fb_start = 0;
  double fb_timer = 0;
};

}  // namespace zintra
