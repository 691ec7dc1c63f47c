/*
 * Moves the spark and keeps the view on it. A press fixes the arrow's current angle as the launch
 * direction and sets move to 1; from then on each step advances the spark, wakes the dots it
 * touches, centres the view and adds to the flight time. Drawing paints the bolt and the
 * instructions, then takes over the current colour. The flight's state lives in GameState, and
 * nothing here sets move back to 0.
 */
#include "play/player.h"

#include <cmath>
#include <numbers>
#include "content/asset_names.h"

#include "content/game_context.h"
#include "content/game_state.h"
#include "content/launch_point.h"
#include "content/sound.h"
#include "foundation/det_math.h"
#include "play/angle.h"
#include "play/circuit_sprites.h"
#include "play/draw_tesla.h"
#include "play/fade.h"

namespace zintra {
namespace {

constexpr const char* instructions =
    "ALIGN THE ARROW WITH THE NEXT DOT\nTAP ANYWHERE TO MOVE\nJUST DON'T MISS!";

bool has_colour(const GameState& state) {
  return state.current_color >= 1 && state.current_color <= 8;
}

}  // namespace

void Player::create(GameContext& context) {
  context.game_state.death_timer = 0;
  context.game_state.scroll_player_x = context.tweens.create(id());
  context.game_state.scroll_player_y = context.tweens.create(id());
  sprite = Sprite::player;
  depth = -2000;
}

void Player::pressed_anywhere(GameContext& context) {
  context.game_state.game_started = 1;
  // A press during a flight ends here, so it can neither change the direction nor restart the
  // timer.
  if (context.game_state.move != 0) return;
  // The angle is copied because fly reads launch_direction in every step; an arrow that goes on
  // turning does not bend the flight.
  if (Angle* arrow = context.scene.first<Angle>()) arrow->launch_direction = arrow->angle;
  context.game_state.move = 1;
  // The flight is timed from the press. A press in the frame a catch ended the last flight
  // comes before any step has cleared that flight's time.
  context.game_state.death_timer = 0;
  play_sound(context, Sound::player_launch);
}

void Player::step(GameContext& context) {
  if (context.game_state.move == 1) {
    depth = -5000;
    fly(context);
  }
  // The dots it touches now take their step again (they come after it in the step order).
  context.wake_touching(*this);
  centre_view(context);
  if (context.game_state.move == 1) {
    context.game_state.death_timer += context.game_state.delta;
  } else {
    context.game_state.death_timer = 0;
  }
  // At speed 9 a limit of 100 delta units is about 900 world units of flight. Clearing the timer
  // keeps the next step from creating a second Fade.
  if (context.game_state.death_timer >= 100) {
    context.game_state.death_timer = 0;
    context.create<Fade>(x, y);
  }
}

void Player::fly(GameContext& context) {
  context.game_state.circuit_speed = 9;
  const Angle* arrow = context.scene.first<Angle>();
  const double direction = arrow ? arrow->launch_direction : 0;
  // Direction 0 means straight up: theta is then 90 degrees, the cosine 0 and the sine 1, so only
  // y shrinks. Direction 90 flies left. With no arrow the spark goes up.
  const double theta = (direction + 90) * std::numbers::pi / 180;
  const double distance = context.game_state.circuit_speed * context.game_state.delta;
  x += distance * det::cos(theta);
  y -= distance * det::sin(theta);
}

void Player::centre_view(GameContext& context) const {
  View& view = context.scene.view;
  // Rounding the spark's position first moves the view in whole units: x 100.4 in a view 720 wide
  // gives left = 100 - 360 = -260.
  view.left = std::round(x) - view.width / 2;
  view.top = std::round(y) - view.height / 2;
}

void Player::draw(GameContext& context) {
  if (context.game_state.points == 0) context.painter.sprite(Sprite::player, x, y);
  if (context.game_state.move == 1 && !context.launch_point.empty()) draw_bolt(context);
  if (context.game_state.game_started == 0) draw_instructions(context);
  // This comes last, so a new colour shows in the sprite and the bolt from the next draw on.
  take_colour(context);
}

void Player::draw_bolt(GameContext& context) {
  context.painter.set_colour(context.game_state.tesla_color);
  // The launch point must not be empty here; draw checks that before calling.
  const Point start = *context.launch_point.point;
  draw_tesla(context, start.x, start.y, x, y);
  // The spark is painted after the bolt so that it covers the bolt's end.
  context.painter.self(*this);
}

void Player::draw_instructions(GameContext& context) {
  const View& v = context.scene.view;
  context.painter.set_font(Font::font_started);
  context.painter.text(v.left + v.width / 2, v.top + v.height - 75, instructions);
}

void Player::take_colour(GameContext& context) {
  if (!has_colour(context.game_state)) return;
  const int colour = static_cast<int>(context.game_state.current_color);
  sprite = small_sprite(colour);
  context.game_state.tesla_color = palette_colour(context.game_state, colour);
}

}  // namespace zintra
