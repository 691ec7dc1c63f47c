// `angle`: the aim arrow. It turns about the resting spark and hides while the spark flies.
#pragma once

#include "content/game_entity.h"

namespace zintra {

class Angle final : public GameKind<Angle> {
 public:
  [[nodiscard]] std::string_view kind() const override { return "angle"; }
  void create(GameContext& context) override;
  void step(GameContext& context) override;
  void draw(GameContext& context) override;
  void fields(std::vector<Field>& out) const override;

  // Copied from the angle at each launch; the flight follows it.
  double launch_direction = 0;
};

}  // namespace zintra
