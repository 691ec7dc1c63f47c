// `studio_logo`: the splash. The logo slides in, stays about four seconds, then glides out while
// the player is signed in to game services; after five seconds the start menu opens.
#pragma once

#include "content/game_entity.h"
#include "foundation/tween.h"

namespace zintra {

class StudioLogo final : public GameKind<StudioLogo> {
 public:
  static constexpr int sign_in_alarm = 0;

  [[nodiscard]] std::string_view kind() const override { return "studio_logo"; }
  void create(GameContext& context) override;
  void step(GameContext& context) override;
  void alarm(GameContext& context, int index) override;
  void draw(GameContext& context) override;
  void fields(std::vector<Field>& out) const override;

  TweenHandle logo_move;
  double logo_timer = 0;  // delta units
  double android_social_called = 0;
  double ios_social_called = 0;
};

}  // namespace zintra
