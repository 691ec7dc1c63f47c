// `twitter`: shares the best score through Twitter's tweet intent, 20 delta units after a
// release.
#pragma once

#include "foundation/entity.h"
#include "foundation/tween.h"

namespace zintra {

class Twitter final : public Entity {
 public:
  [[nodiscard]] std::string_view kind() const override { return "twitter"; }
  void create(Context& context) override;
  void step(Context& context) override;
  void end_step(Context& context) override;
  void released(Context& context) override;
  void draw(Context& context) override;
  void fields(std::vector<Field>& out) const override;

  TweenHandle twit_click;
  double twit_start = 0;
  double twit_timer = 0;
};

}  // namespace zintra
