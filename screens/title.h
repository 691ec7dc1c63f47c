// `title`: the game's title graphic, the first thing on the start menu to fade in.
#pragma once

#include "foundation/entity.h"
#include "foundation/tween.h"

namespace zintra {

class Title final : public Entity {
 public:
  [[nodiscard]] std::string_view kind() const override { return "title"; }
  void create(Context& context) override;
  void screen_start(Context& context) override;
  void draw(Context& context) override;

  TweenHandle title_scale;
};

}  // namespace zintra
