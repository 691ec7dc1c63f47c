/*
 * A play button whose wait lives in its Button: a release begins it, and step changes to the game
 * screen when it is over. The settings panel slides this entity and reads its x to tell whether
 * the panel is closed, so code added here that moves x would also affect the corner buttons'
 * anchoring.
 */
#include "screens/play_button.h"

#include "content/asset_names.h"
#include "content/game_context.h"
#include "content/game_state.h"
#include "content/music_rule.h"
#include "content/sound.h"

namespace zintra {

void PlayButton::create(GameContext& context) {
  sprite = Sprite::play;
  button.create(context, id());
  alpha = 0;
  context.tweens.play_after(button.tween, TweenProperty::alpha, 0, 1, 0.75, Ease::EaseLinear, 1);
}

// Also while it fades in.
bool PlayButton::button_enabled(GameContext& /*context*/) {
  return true;
}

void PlayButton::step(GameContext& context) {
  // Nothing to reset: the action ends the screen.
  if (button.wait_over(context.game_state, 40)) context.go_to(ScreenId::game);
}

void PlayButton::released(GameContext& context) {
  button.bounce(context, 0.2);
  button.begin_wait();
  // With sound off the run still starts, as the wait has already begun.
  if (context.game_state.sound_ok == 1) {
    music_rule(context);
    play_sound(context, Sound::forward);
  }
}

void PlayButton::draw(GameContext& context) {
  context.painter.self(*this);
}

void PlayButton::fields(std::vector<Field>& out) const {
  button.fields(out, "start_game", "start_timer");
}

}  // namespace zintra
