#include "screens/retry.h"

#include "game/game_context.h"
#include "game/launch_point.h"
#include "game/sound.h"
#include "screens/delayed_action.h"
#include "screens/press_bounce.h"

namespace zintra {

void Retry::create(GameContext& context) {
  sprite = Sprite::retry;
  retry_click = context.tweens.create(id());
  retry_start = 0;
  retry_timer = 0;
}

void Retry::step(GameContext& context) {
  if (!delayed_action_due(context.game_state, retry_start, retry_timer, 20)) return;
  reset_delayed_action(retry_start, retry_timer);
  context.go_to(ScreenId::game);
}

void Retry::released(GameContext& context) {
  // The next run's first flight must not draw a bolt from this run's last circuit.
  context.launch_point.clear();
  press_bounce(context, retry_click);
  start_delayed_action(retry_start);
  play_sound(context, Sound::retry);
}

void Retry::draw(GameContext& context) {
  context.painter.self(*this);
}

void Retry::fields(std::vector<Field>& out) const {
  out.push_back({"retry_start", retry_start});
  out.push_back({"retry_timer", retry_timer});
}

}  // namespace zintra
