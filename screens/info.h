// `info`: the small badge in the top-right corner. It does nothing.
#pragma once

#include "content/game_entity.h"
#include "foundation/tween.h"

namespace zintra {

class Info final : public GameKind<Info> {
 public:
  [[nodiscard]] std::string_view kind() const override { return "info"; }
  void create(GameContext& context) override;
  void end_step(GameContext& context) override;
  void draw(GameContext& context) override;

  TweenHandle info_tween;

 private:
  void anchor(GameContext& context);
};

}  // namespace zintra
