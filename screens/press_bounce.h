// The game-over buttons' answer to a release: a quick grow to 1.2 times and back.
#pragma once

#include "game/game_context.h"

namespace zintra {

inline void press_bounce(GameContext& context, TweenHandle tween) {
  context.tweens.bounce(tween, TweenProperty::scale, 1, 1.2, 0.15, Ease::EaseLinear);
}

}  // namespace zintra
