#include "play/spawner.h"

#include "content/asset_names.h"
#include "content/game_context.h"
#include "play/angle.h"
#include "play/circuit.h"
#include "play/player.h"

namespace zintra {

void Spawner::create(GameContext& /*context*/) {
  alpha = 0.25;
  sprite = Sprite::spawner;
  depth = 100;
}

void Spawner::compute_bounds(GameContext& context) {
  const Player* spark = context.scene.first<Player>();
  if (spark == nullptr) return;
  const GameState& s = context.game_state;
  const double half_height = 360 / (s.cur_width / s.cur_height);
  new_x_min = spark->x - 360 + 50;
  new_x_max = spark->x + 360 - 50;
  new_y_min = spark->y - half_height + 50;
  new_y_max = spark->y + half_height - 50;
  // On a display over seven times wider than tall the inset would turn the area inside out;
  // it keeps one world pixel either side of the spark's row instead.
  if (half_height - 50 < 1) {
    new_y_min = spark->y - 1;
    new_y_max = spark->y + 1;
  }
}

void Spawner::reroll(GameContext& context) {
  x = context.random.real(new_x_min, new_x_max);
  y = context.random.real(new_y_min, new_y_max);
}

// A flag at 1 lets a fresh violation stand for one end step; at 0 it re-rolls at once.
template <typename Touches>
void Spawner::test(GameContext& context, double& is_free, Touches&& touches) {
  if (!touches()) return;
  if (is_free == 0) reroll(context);
  is_free = touches() ? 0 : 1;
}

bool Spawner::touches_circuit(GameContext& context) {
  return context.touches_any<Circuit>(*this);
}

void Spawner::test_bounds(GameContext& context) {
  if (x < new_x_min && in_view_x_left == 0) reroll(context);
  in_view_x_left = x > new_x_min ? 1 : 0;
  if (x > new_x_max && in_view_x_right == 0) reroll(context);
  in_view_x_right = x < new_x_max ? 1 : 0;
  if (y < new_y_min && in_view_y_top == 0) reroll(context);
  in_view_y_top = y > new_y_min ? 1 : 0;
  if (y > new_y_max && in_view_y_bot == 0) reroll(context);
  in_view_y_bot = y < new_y_max ? 1 : 0;
}

void Spawner::end_step(GameContext& context) {
  compute_bounds(context);
  // The spawn point holds still while the spark flies.
  if (context.game_state.move == 1) return;
  test(context, is_free_circuit, [&] { return touches_circuit(context); });
  const Player* spark = context.scene.first<Player>();
  test(context, is_free_player,
       [&] { return spark != nullptr && context.collision.overlaps(*this, *spark); });
  const Angle* arrow = context.scene.first<Angle>();
  test(context, is_free_angle,
       [&] { return arrow != nullptr && context.collision.overlaps(*this, *arrow); });
  test_bounds(context);
}

void Spawner::draw(GameContext& context) {
  context.painter.self(*this);
}

}  // namespace zintra
