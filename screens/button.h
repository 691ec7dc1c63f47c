// What the menus' buttons share: the tween that bounces them (and that the settings panel's
// slides play), the wait between a release and the action, and the rule of when they answer.
// Each kind keeps its own fields' names in the dump.
#pragma once

#include <string_view>
#include <vector>

#include "content/game_context.h"
#include "foundation/tween.h"

namespace zintra {

class Button {
 public:
  // Made in the owner's create, before anything else plays its tween.
  void create(GameContext& context, EntityId owner) {
    tween = context.tweens.create(owner);
    start = 0;
    timer = 0;
  }

  // The answer to a press or release: a quick grow to 1.2 times and back.
  void bounce(GameContext& context, double seconds = 0.15, Ease ease = Ease::EaseLinear) const {
    context.tweens.bounce(tween, TweenProperty::scale, 1, 1.2, seconds, ease);
  }

  // A release raises the start flag, each step then adds `delta` to the timer, and the button
  // acts once the timer reaches its threshold. Further releases during the wait neither
  // restart nor repeat it.
  void begin_wait() { start = 1; }

  // Counts the step; true in the step in which the wait is over.
  [[nodiscard]] bool wait_over(const GameState& state, double threshold) {
    if (start != 1) return false;
    timer += state.delta;
    return timer >= threshold;
  }

  // Buttons that stay on their screen after acting can be used again.
  void reset() {
    start = 0;
    timer = 0;
  }

  // The wait's two numbers, under the kind's own names.
  void fields(std::vector<Field>& out, std::string_view start_name,
              std::string_view timer_name) const {
    out.push_back({start_name, start});
    out.push_back({timer_name, timer});
  }

  // A button that fades in answers once it is fully shown.
  [[nodiscard]] static bool shown(const Entity& entity) { return entity.alpha == 1; }

  TweenHandle tween;
  double start = 0;
  double timer = 0;
};

}  // namespace zintra
