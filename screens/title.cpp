/*
 * Fades the title graphic in with a linear tween on its alpha, and applies the music rule when the
 * screen starts.
 */
#include "screens/title.h"

#include "content/asset_names.h"
#include "content/game_context.h"
#include "content/music_rule.h"

namespace zintra {

void Title::create(GameContext& context) {
  sprite = Sprite::title;
  title_scale = context.tweens.create(id());
  // Transparent from the outset, matching the tween's start value.
  alpha = 0;
  context.tweens.play(title_scale, TweenProperty::alpha, 0, 1, 0.75, Ease::EaseLinear);
}

void Title::screen_start(GameContext& context) {
  music_rule(context);
}

void Title::draw(GameContext& context) {
  context.painter.self(*this);
}

}  // namespace zintra
