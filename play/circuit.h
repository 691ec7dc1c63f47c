// `circuit`: a coloured dot the spark hops to. It catches the spark once, scores once, hands
// over its colour and spawns exactly one successor, then stays as a small dot for the run.
#pragma once

#include "content/game_entity.h"
#include "foundation/tween.h"
#include "play/circuit_sprites.h"

namespace zintra {

class Circuit final : public GameKind<Circuit> {
 public:
  enum Alarm { charge_alarm = 0, score_alarm = 1, colour_alarm = 2, spawn_alarm = 3 };

  [[nodiscard]] std::string_view kind() const override { return "circuit"; }
  void create(GameContext& context) override;
  void step(GameContext& context) override;
  void alarm(GameContext& context, int index) override;
  void draw(GameContext& context) override;
  void fields(std::vector<Field>& out) const override;

  [[nodiscard]] int colour() const { return colour_of(static_cast<Sprite>(*sprite)); }

  double hasCharged = 0;
  double give_score = 0;
  double spawn_timer_start = 0;
  double spawn_timer = 0;
  double scale_choose = 1;
  TweenHandle circuit_scale_x;
  TweenHandle circuit_scale_y;

 private:
  void catch_spark(GameContext& context, Entity& spark);
  void charge(GameContext& context);
  void score(GameContext& context);
  void spawn(GameContext& context);
  [[nodiscard]] bool spent_and_still(GameContext& context) const;
};

}  // namespace zintra
