#include "play/player.h"

#include <cmath>
#include <numbers>

#include "foundation/context.h"
#include "game/game_state.h"
#include "game/launch_point.h"
#include "game/sound.h"
#include "play/angle.h"
#include "play/circuit_sprites.h"
#include "play/draw_tesla.h"
#include "play/fade.h"

namespace zintra {
namespace {

constexpr const char* instructions =
    "ALIGN THE ARROW WITH THE NEXT DOT\nTAP ANYWHERE TO MOVE\nJUST DON'T MISS!";

bool has_colour() {
  return game_state.current_color >= 1 && game_state.current_color <= 8;
}

}  // namespace

void Player::create(Context& context) {
  game_state.death_timer = 0;
  game_state.scroll_player_x = context.tweens.create(id());
  game_state.scroll_player_y = context.tweens.create(id());
  sprite = Sprite::player;
  depth = -2000;
}

void Player::pressed_anywhere(Context& context) {
  game_state.game_started = 1;
  if (game_state.move != 0) return;
  if (Angle* arrow = context.scene.first<Angle>()) arrow->launch_direction = arrow->angle;
  game_state.move = 1;
  // The flight is timed from the press. A press in the frame a catch ended the last flight
  // comes before any step has cleared that flight's time.
  game_state.death_timer = 0;
  play_sound(context, Sound::player_launch);
}

void Player::step(Context& context) {
  if (game_state.move == 1) {
    depth = -5000;
    fly(context);
  }
  centre_view(context);
  if (game_state.move == 1) {
    game_state.death_timer += game_state.delta;
  } else {
    game_state.death_timer = 0;
  }
  if (game_state.death_timer >= 100) {
    game_state.death_timer = 0;
    context.create<Fade>(x, y);
  }
}

void Player::fly(Context& context) {
  game_state.circuit_speed = 9;
  const Angle* arrow = context.scene.first<Angle>();
  const double direction = arrow ? arrow->launch_direction : 0;
  const double theta = (direction + 90) * std::numbers::pi / 180;
  const double distance = game_state.circuit_speed * game_state.delta;
  x += distance * std::cos(theta);
  y -= distance * std::sin(theta);
}

void Player::centre_view(Context& context) const {
  View& view = context.scene.view;
  view.left = std::round(x) - view.width / 2;
  view.top = std::round(y) - view.height / 2;
}

void Player::draw(Context& context) {
  if (game_state.points == 0) context.painter.sprite(Sprite::player, x, y);
  if (game_state.move == 1 && !launch_point.empty()) draw_bolt(context);
  if (game_state.game_started == 0) draw_instructions(context);
  take_colour();
}

void Player::draw_bolt(Context& context) {
  context.painter.set_colour(game_state.tesla_color);
  const Point start = *launch_point.point;
  draw_tesla(context, start.x, start.y, x, y);
  context.painter.self(*this);
}

void Player::draw_instructions(Context& context) {
  const View& v = context.scene.view;
  context.painter.set_font(Font::font_started);
  context.painter.text(v.left + v.width / 2, v.top + v.height - 75, instructions);
}

void Player::take_colour() {
  if (!has_colour()) return;
  const int colour = static_cast<int>(game_state.current_color);
  sprite = small_sprite(colour);
  game_state.tesla_color = palette_colour(game_state, colour);
}

}  // namespace zintra
