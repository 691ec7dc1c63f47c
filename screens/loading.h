// `loading`: the first screen's only actor. Shows "LOADING" for 200 frames while the images
// shown first are drawn out of sight, so they are resident before they are needed.
#pragma once

#include "content/game_entity.h"

namespace zintra {

class Loading final : public GameKind<Loading> {
 public:
  [[nodiscard]] std::string_view kind() const override { return "loading"; }
  void create(GameContext& context) override;
  void step(GameContext& context) override;
  void draw(GameContext& context) override;
  void fields(std::vector<Field>& out) const override;

  double timer = 0;  // frames, not delta: a slow device loads for longer
};

}  // namespace zintra
