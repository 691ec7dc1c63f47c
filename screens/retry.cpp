#include "screens/retry.h"

#include "content/asset_names.h"
#include "content/game_context.h"
#include "content/launch_point.h"
#include "content/sound.h"

namespace zintra {

void Retry::create(GameContext& context) {
  sprite = Sprite::retry;
  button.create(context, id());
}

bool Retry::button_enabled(GameContext& /*context*/) {
  return true;
}

void Retry::step(GameContext& context) {
  if (!button.wait_over(context.game_state, 20)) return;
  button.reset();
  context.go_to(ScreenId::game);
}

void Retry::released(GameContext& context) {
  // The next run's first flight must not draw a bolt from this run's last circuit.
  context.launch_point.clear();
  button.bounce(context);
  button.begin_wait();
  play_sound(context, Sound::retry);
}

void Retry::draw(GameContext& context) {
  context.painter.self(*this);
}

void Retry::fields(std::vector<Field>& out) const {
  button.fields(out, "retry_start", "retry_timer");
}

}  // namespace zintra
