// The trail of spent circuits a long run leaves: each dot sleeps until the spark touches it,
// and is drawn while it is in view.
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "content/game_state.h"
#include "tests/play/play_helpers.h"

namespace zintra::test {
namespace {

// A dot as a long run leaves it: charged, scored, small.
Circuit& lay_dot(GameSession& game, double x, double y, int colour) {
  Circuit& dot = game.session.runtime().context().create<Circuit>(x, y);
  dot.hasCharged = 1;
  dot.give_score = 1;
  dot.sprite = small_sprite(colour);
  return dot;
}

constexpr int pop_up_frames = 62;  // a second, and the step after it

TEST(Trail, ADotSleepsUntilTheSparkTouchesItAndThenSetsTheAimSpeedAsAnyDot) {
  GameSession game;
  game.frames(1);
  Circuit& dot = lay_dot(game, 360, 1100, 2);
  game.frames(pop_up_frames);
  const Scene& scene = game.session.scene();
  ASSERT_TRUE(scene.settled(dot));
  Player& spark = *game.first<Player>();
  spark.x = dot.x;
  spark.y = dot.y;
  game.game_state.aim_speed = 7;  // out of step with powerup 0: the dot under the spark sets it
  game.frames(1);
  EXPECT_FALSE(scene.settled(dot));
  EXPECT_EQ(game.game_state.aim_speed, 4);
  spark.x = 360;
  spark.y = 640;
  game.frames(1);
  EXPECT_TRUE(scene.settled(dot));
}

TEST(Trail, EveryDotInViewIsDrawnAndNoOther) {
  GameSession game;
  game.frames(1);
  // Spaced so that some dots straddle each edge of the view, and some cells of the grid.
  for (int row = 0; row < 24; ++row) {
    for (int column = 0; column < 16; ++column)
      lay_dot(game, -400 + column * 97, -500 + row * 113, 1 + (row + column) % 8);
  }
  game.frames(pop_up_frames);
  const View& view = game.session.scene().view;
  const SpriteInfo& small = game.session.manifest().sprites[sprite_id(small_sprite(1))];
  std::set<std::pair<double, double>> in_view;
  for (const Circuit* dot : game.all<Circuit>()) {
    const bool across = dot->x - small.origin_x <= view.left + view.width &&
                        dot->x - small.origin_x + small.width >= view.left;
    const bool down = dot->y - small.origin_y <= view.top + view.height &&
                      dot->y - small.origin_y + small.height >= view.top;
    if (is_small(static_cast<Sprite>(*dot->sprite)) && across && down)
      in_view.emplace(dot->x, dot->y);
  }
  std::set<std::pair<double, double>> drawn;
  for (const DrawCall& call : game.session.device().canvas.draws()) {
    const bool dot =
        call.kind == DrawCall::Kind::sprite && is_small(static_cast<Sprite>(call.asset));
    if (dot) {
      EXPECT_TRUE(drawn.emplace(call.x, call.y).second) << "drawn twice";
    }
  }
  EXPECT_GT(in_view.size(), 50u);
  EXPECT_LT(in_view.size(), 24u * 16u);
  EXPECT_EQ(drawn, in_view);
}

}  // namespace
}  // namespace zintra::test
