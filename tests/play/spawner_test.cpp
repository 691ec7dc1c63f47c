/*
 * Checks when the spawner keeps its place and when it picks a new one. A case moves the spawner by
 * hand, sets one of its flags and runs frames, since places are judged as a frame ends. A flag at
 * 1 gives a bad place one more frame, while a flag at 0 lets it be replaced at once. The bounds
 * are measured from the spark, so they travel with it in flight while the spawner itself stays
 * put.
 */
#include "play/spawner.h"

#include <gtest/gtest.h>

#include "content/game_state.h"
#include "tests/play/play_helpers.h"

namespace zintra::test {
namespace {

class SpawnerTest : public ::testing::Test {
 protected:
  void SetUp() override { game.frames(3); }

  Spawner& spawner() { return *game.first<Spawner>(); }
  // A place inside the spawn area, clear of the spark, the arrow and the first circuit.
  Point clear_place() {
    const Player& spark = *game.first<Player>();
    const Circuit& circuit = *waiting_circuit(game);
    // Steps to the side away from the circuit: with the circuit on the left, 200 to the right of
    // the spark and 400 above it.
    return Point{spark.x + (circuit.x < spark.x ? 200 : -200), spark.y - 400};
  }

  GameSession game;
};

TEST_F(SpawnerTest, HoldsStillInFlightWhileTheBoundsFollowTheSpark) {
  // The aim is straight down, so the whole speed goes into y; a slanted flight would move the
  // bound by less than checked below.
  aim_at(game, 360, 2000);
  game.session.press_anywhere();
  game.frames(1);
  const Point at{spawner().x, spawner().y};
  const double bound = spawner().new_y_min;
  game.frames(20);
  EXPECT_EQ(spawner().x, at.x);
  EXPECT_EQ(spawner().y, at.y);
  // Twenty frames at 9 units per delta move the bound by about 180.
  EXPECT_NEAR(spawner().new_y_min - bound, 20 * 9 * game.game_state.delta, 1e-6);
}

TEST_F(SpawnerTest, AFreshViolationStandsForOneEndStepThenReRolls) {
  const Circuit& circuit = *waiting_circuit(game);
  spawner().x = circuit.x;
  spawner().y = circuit.y;
  // With the flag at 1 the overlap counts as new, which earns the one frame of grace.
  spawner().is_free_circuit = 1;
  game.frames(1);
  EXPECT_EQ(spawner().x, circuit.x);  // grace: only the flag clears
  EXPECT_EQ(spawner().is_free_circuit, 0);
  game.frames(1);
  EXPECT_NE(spawner().x, circuit.x);
}

TEST_F(SpawnerTest, AFlagAtZeroReRollsAtOnceIntoTheArea) {
  const Player& spark = *game.first<Player>();
  spawner().x = spark.x;
  spawner().y = spark.y;
  // With the flag already at 0 there is no grace, so a single frame is enough.
  spawner().is_free_player = 0;
  game.frames(1);
  EXPECT_GE(spawner().x, spawner().new_x_min);
  EXPECT_LE(spawner().x, spawner().new_x_max);
  EXPECT_GE(spawner().y, spawner().new_y_min);
  EXPECT_LE(spawner().y, spawner().new_y_max);
}

TEST_F(SpawnerTest, APointExactlyOnABoundIsNotReRolled) {
  const Point place = clear_place();
  spawner().x = spawner().new_x_min;
  spawner().y = place.y;
  // The flag at 0 would cause a new place at once if the bound itself counted as outside. Staying
  // put shows that it does not, and the flag is not raised there either.
  spawner().in_view_x_left = 0;
  game.frames(1);
  EXPECT_EQ(spawner().x, spawner().new_x_min);
  EXPECT_EQ(spawner().in_view_x_left, 0);
}

TEST_F(SpawnerTest, AClearPlaceInsideTheAreaIsKept) {
  const Point place = clear_place();
  spawner().x = place.x;
  spawner().y = place.y;
  game.frames(30);
  EXPECT_EQ(spawner().x, place.x);
  EXPECT_EQ(spawner().y, place.y);
}

TEST(SpawnArea, OnANarrowDisplayReachesPastTheView) {
  GameSession game({.display = {1080, 2340}});
  game.frames(3);
  const Spawner& spawner = *game.first<Spawner>();
  // The area is 620 by 1460 and the view 591 by 1280, so a place may lie out of sight on both
  // axes.
  EXPECT_NEAR(spawner.new_x_max - spawner.new_x_min, 620, 1e-9);
  EXPECT_NEAR(spawner.new_y_max - spawner.new_y_min, 1460, 1e-9);
  const View& view = game.session.scene().view;
  // 1280 * 1080 / 2340 is about 590.8, held as 591.
  EXPECT_EQ(view.width, 591);
  EXPECT_EQ(view.height, 1280);
}

TEST(SpawnArea, OnADisplayFarWiderThanTallStaysAStripOnTheSparksRow) {
  GameSession game({.display = {2000, 100}});
  game.frames(3);
  const Player& spark = *game.first<Player>();
  // The area keeps a height of 2 around the spark's row, so the bounds do not cross even on this
  // flat display.
  EXPECT_EQ(game.first<Spawner>()->new_y_min, spark.y - 1);
  EXPECT_EQ(game.first<Spawner>()->new_y_max, spark.y + 1);
  // A clear place in the strip is kept, as in any other area.
  const Circuit& circuit = *waiting_circuit(game);
  Spawner& spawner = *game.first<Spawner>();
  spawner.x = spark.x + (circuit.x < spark.x ? 200 : -200);
  spawner.y = spark.y;
  const Point place{spawner.x, spawner.y};
  game.frames(30);
  EXPECT_EQ(spawner.x, place.x);
  EXPECT_EQ(spawner.y, place.y);
}

}  // namespace
}  // namespace zintra::test
