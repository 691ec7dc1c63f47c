// `fade`: the overlay that darkens the view after a miss and ends the run once it is opaque.
#pragma once

#include "foundation/entity.h"
#include "foundation/tween.h"

namespace zintra {

class Fade final : public Entity {
 public:
  [[nodiscard]] std::string_view kind() const override { return "fade"; }
  void create(Context& context) override;
  void step(Context& context) override;
  void draw(Context& context) override;

  TweenHandle fade_in;
};

}  // namespace zintra
