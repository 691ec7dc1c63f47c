// `rate_game`: opens the store's rating prompt, but only while it stands at its own place.
#pragma once

#include "foundation/entity.h"

namespace zintra {

class RateGame final : public Entity {
 public:
  [[nodiscard]] std::string_view kind() const override { return "rate_game"; }
  void create(Context& context) override;
  void end_step(Context& context) override;
  void released(Context& context) override;
  void draw(Context& context) override;

 private:
  [[nodiscard]] static double anchor_x(Context& context);
  void anchor(Context& context);
};

}  // namespace zintra
