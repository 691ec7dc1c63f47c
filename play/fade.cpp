/*
 * Fades an overlay in over the view, keeps it on the spark and, once it is opaque, stores the
 * run's points and changes to the game over screen.
 */
#include "play/fade.h"

#include "content/asset_names.h"
#include "content/game_context.h"
#include "content/game_state.h"
#include "play/player.h"
#include "services/settings_file.h"

namespace zintra {

void Fade::create(GameContext& context) {
  // The image is 20 x 20 about its centre, so this covers the view centred on the spark.
  scale_x = context.scene.view.width / 20;
  scale_y = context.scene.view.height / 20;
  alpha = 0;
  sprite = Sprite::fade;
  depth = -6000;
  fade_in = context.tweens.create(id());
  context.tweens.play(fade_in, TweenProperty::alpha, 0, 1, 2, Ease::EaseLinear);
}

void Fade::step(GameContext& context) {
  if (const Player* spark = context.scene.first<Player>()) {
    x = spark->x;
    y = spark->y;
  }
  // Holds the save and the screen change back until the tween begun in create has brought alpha to
  // 1.
  if (alpha < 1) return;
  context.settings.open(saves_file);
  context.settings.write(saved::points, context.game_state.points);
  context.settings.close();
  context.go_to(ScreenId::gameover);
}

void Fade::draw(GameContext& context) {
  context.painter.self(*this);
}

}  // namespace zintra
