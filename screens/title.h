// `title`: the game's title graphic, the first thing on the start menu to fade in.
#pragma once

#include "content/game_entity.h"
#include "foundation/tween.h"

namespace zintra {

class Title final : public GameKind<Title> {
 public:
  [[nodiscard]] std::string_view kind() const override { return "title"; }
  void create(GameContext& context) override;
  void screen_start(GameContext& context) override;
  void draw(GameContext& context) override;

  TweenHandle title_scale;
};

}  // namespace zintra
