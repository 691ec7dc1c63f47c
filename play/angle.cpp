/*
 * Keeps the arrow on the first Player and swings it by the game state's aim speed and direction
 * while move is 0. Otherwise it only turns transparent, so the angle survives until the next rest.
 */
#include "play/angle.h"

#include "content/asset_names.h"
#include "content/game_context.h"
#include "content/game_state.h"
#include "play/circuit_sprites.h"
#include "play/player.h"

namespace zintra {

void Angle::create(GameContext& context) {
  if (const Player* spark = context.scene.first<Player>()) {
    x = spark->x;
    y = spark->y;
  }
  angle = 0;
  sprite = Sprite::angle_blue;
  depth = -1500;
}

void Angle::step(GameContext& context) {
  if (const Player* spark = context.scene.first<Player>()) {
    x = spark->x;
    y = spark->y;
  }
  if (context.game_state.move == 0) {
    // Scaled by delta: aim_speed 4 with delta 0.5 turns it by 2.
    const double turn = context.game_state.aim_speed * context.game_state.delta;
    angle += context.game_state.angle_dir == 0 ? -turn : turn;
    alpha = 1;
  } else {
    alpha = 0;
  }
  const double colour = context.game_state.current_color;
  // A colour outside 1 to 8 leaves the previous sprite, at first angle_blue.
  if (colour >= 1 && colour <= 8) sprite = arrow_sprite(static_cast<int>(colour));
}

void Angle::draw(GameContext& context) {
  context.painter.self(*this);
}

void Angle::fields(std::vector<Field>& out) const {
  out.push_back({"launch_direction", launch_direction});
}

}  // namespace zintra
