// `retry`: starts a new run 20 delta units after its first release.
#pragma once

#include "foundation/entity.h"
#include "foundation/tween.h"

namespace zintra {

class Retry final : public Entity {
 public:
  [[nodiscard]] std::string_view kind() const override { return "retry"; }
  void create(Context& context) override;
  void step(Context& context) override;
  void released(Context& context) override;
  void draw(Context& context) override;
  void fields(std::vector<Field>& out) const override;

  TweenHandle retry_click;
  double retry_start = 0;
  double retry_timer = 0;
};

}  // namespace zintra
