#include "play/spawner.h"

#include "foundation/context.h"
#include "game/game_state.h"
#include "play/angle.h"
#include "play/circuit.h"
#include "play/player.h"

namespace zintra {

void Spawner::create(Context& /*context*/) {
  alpha = 0.25;
  sprite = Sprite::spawner;
  depth = 100;
  GameState& s = game_state;
  s.is_free_player = s.is_free_circuit = s.is_free_angle = 0;
  s.in_view_x_left = s.in_view_x_right = s.in_view_y_top = s.in_view_y_bot = 0;
}

void Spawner::compute_bounds(Context& context) const {
  const Player* spark = context.scene.first<Player>();
  if (spark == nullptr) return;
  GameState& s = game_state;
  const double half_height = 360 / (s.cur_width / s.cur_height);
  s.new_x_min = spark->x - 360 + 50;
  s.new_x_max = spark->x + 360 - 50;
  s.new_y_min = spark->y - half_height + 50;
  s.new_y_max = spark->y + half_height - 50;
  // On a display over seven times wider than tall the inset would turn the area inside out;
  // it keeps one world pixel either side of the spark's row instead.
  if (half_height - 50 < 1) {
    s.new_y_min = spark->y - 1;
    s.new_y_max = spark->y + 1;
  }
}

void Spawner::reroll(Context& context) {
  x = context.random.real(game_state.new_x_min, game_state.new_x_max);
  y = context.random.real(game_state.new_y_min, game_state.new_y_max);
}

// A flag at 1 lets a fresh violation stand for one end step; at 0 it re-rolls at once.
template <typename Touches>
void Spawner::test(Context& context, double& is_free, Touches&& touches) {
  if (!touches()) return;
  if (is_free == 0) reroll(context);
  is_free = touches() ? 0 : 1;
}

bool Spawner::touches_circuit(Context& context) {
  bool found = false;
  context.scene.for_each<Circuit>([&](const Circuit& circuit) {
    if (!found && context.collision.overlaps(*this, circuit)) found = true;
  });
  return found;
}

void Spawner::test_bounds(Context& context) {
  GameState& s = game_state;
  if (x < s.new_x_min && s.in_view_x_left == 0) reroll(context);
  s.in_view_x_left = x > s.new_x_min ? 1 : 0;
  if (x > s.new_x_max && s.in_view_x_right == 0) reroll(context);
  s.in_view_x_right = x < s.new_x_max ? 1 : 0;
  if (y < s.new_y_min && s.in_view_y_top == 0) reroll(context);
  s.in_view_y_top = y > s.new_y_min ? 1 : 0;
  if (y > s.new_y_max && s.in_view_y_bot == 0) reroll(context);
  s.in_view_y_bot = y < s.new_y_max ? 1 : 0;
}

void Spawner::end_step(Context& context) {
  compute_bounds(context);
  // The spawn point holds still while the spark flies.
  if (game_state.move == 1) return;
  test(context, game_state.is_free_circuit, [&] { return touches_circuit(context); });
  const Player* spark = context.scene.first<Player>();
  test(context, game_state.is_free_player,
       [&] { return spark != nullptr && context.collision.overlaps(*this, *spark); });
  const Angle* arrow = context.scene.first<Angle>();
  test(context, game_state.is_free_angle,
       [&] { return arrow != nullptr && context.collision.overlaps(*this, *arrow); });
  test_bounds(context);
}

void Spawner::draw(Context& context) {
  context.painter.self(*this);
}

}  // namespace zintra
