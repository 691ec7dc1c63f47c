/*
 * A play button that keeps its own wait in start_game and start_timer: a release starts it, and
 * step goes to the game screen once it is due.
 */
#include "screens/play.h"

#include "game/game_context.h"
#include "game/game_state.h"
#include "game/music_rule.h"
#include "game/sound.h"
#include "screens/delayed_action.h"

namespace zintra {

void Play::create(GameContext& context) {
  sprite = Sprite::play;
  play_tween = context.tweens.create(id());
  // Hides the button until the delayed fade begins.
  alpha = 0;
  context.tweens.play_after(play_tween, TweenProperty::alpha, 0, 1, 0.75, Ease::EaseLinear, 1);
  // Both are cleared so that no wait is running before a release.
  start_game = 0;
  start_timer = 0;
}

void Play::step(GameContext& context) {
  // Nothing to reset: the action ends the screen.
  if (delayed_action_due(context.game_state, start_game, start_timer, 40))
    context.go_to(ScreenId::game);
}

void Play::released(GameContext& context) {
  context.tweens.bounce(play_tween, TweenProperty::scale, 1, 1.2, 0.2, Ease::EaseLinear);
  start_delayed_action(start_game);
  // Only the music and the click depend on sound_ok; the bounce and the wait above go ahead
  // without them.
  if (context.game_state.sound_ok == 1) {
    music_rule(context);
    play_sound(context, Sound::forward);
  }
}

void Play::draw(GameContext& context) {
  context.painter.self(*this);
}

void Play::fields(std::vector<Field>& out) const {
  out.push_back({"start_game", start_game});
  out.push_back({"start_timer", start_timer});
}

}  // namespace zintra
