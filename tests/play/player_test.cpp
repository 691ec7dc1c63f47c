/*
 * Takes the spark through launch, flight, landing glide and miss, and checks what a press does in
 * each of these states. A case sets the arrow's angle, presses, and runs a frame, because the
 * press is taken only then. The flight is followed through move and death_timer in game_state,
 * while the end of a missed run shows in the Fade objects, the screen and the saved settings.
 * Frame counts rest on the default frame time, whose delta is just above 1.
 */
#include "play/player.h"

#include <cmath>

#include <gtest/gtest.h>

#include "content/game_state.h"
#include "content/launch_point.h"
#include "play/fade.h"
#include "play/spawner.h"
#include "tests/play/play_helpers.h"

namespace zintra::test {
namespace {

bool draws_instructions(GameSession& game) {
  // The canvas holds the draws of the last frame run, so the answer changes only after another
  // frame.
  const HeadlessCanvas& canvas = game.session.device().canvas;
  for (const DrawCall& call : canvas.draws()) {
    if (call.kind == DrawCall::Kind::text && call.asset == font_id(Font::font_started)) return true;
  }
  return false;
}

class PlayerTest : public ::testing::Test {
 protected:
  // One frame runs first, so the spark and the arrow exist when the accessors below look them up
  // and dereference them.
  void SetUp() override { game.frames(1); }

  Player& spark() { return *game.first<Player>(); }
  Angle& arrow() { return *game.first<Angle>(); }

  // Launches straight down, away from every first-circuit point's reach.
  void launch_into_nothing() {
    // One unit right and 1000 down is a heading of about -89.94 degrees, which sets the arrow to
    // about -179.94.
    aim_at(game, spark().x + 1, spark().y + 1000);
    game.session.press_anywhere();
    game.frames(1);
  }

  GameSession game;
};

TEST_F(PlayerTest, TheFirstPressHidesTheTextAndLaunchesInThatFrame) {
  EXPECT_TRUE(draws_instructions(game));
  const Point before{spark().x, spark().y};
  static_cast<void>(game.take_calls());
  launch_into_nothing();
  EXPECT_EQ(game.game_state.game_started, 1);
  EXPECT_EQ(game.game_state.move, 1);
  // The spark already moves in the launch frame, by 9 units per delta.
  EXPECT_NEAR(std::hypot(spark().x - before.x, spark().y - before.y), 9 * game.game_state.delta,
              1e-9);
  EXPECT_FALSE(draws_instructions(game));
  EXPECT_EQ(game.take_calls("sound_play").front()["args"][0], "player_launch");
}

TEST_F(PlayerTest, APressDuringAFlightChangesOnlyGameStarted) {
  launch_into_nothing();
  const double direction = arrow().launch_direction;
  const Point a{spark().x, spark().y};
  // Measures one undisturbed flight step, to compare with the step taken after the press.
  game.frames(1);
  const Point step{spark().x - a.x, spark().y - a.y};
  // Both values are changed so that the press can leave a trace: the flag has to go back to 1, and
  // a second launch would take over the turned angle.
  game.game_state.game_started = 0;
  arrow().angle += 90;
  static_cast<void>(game.take_calls());
  game.session.press_anywhere();
  const Point b{spark().x, spark().y};
  game.frames(1);
  EXPECT_EQ(game.game_state.game_started, 1);
  EXPECT_EQ(arrow().launch_direction, direction);
  EXPECT_NEAR(spark().x - b.x, step.x, 1e-9);
  EXPECT_NEAR(spark().y - b.y, step.y, 1e-9);
  EXPECT_TRUE(game.take_calls("sound_play").empty());
}

TEST_F(PlayerTest, ALongFrameJumpsAtOnceAndFadesInThatStep) {
  launch_into_nothing();
  const Point before{spark().x, spark().y};
  game.frames(1, 1'700'000);  // delta 102
  // Delta 102 at 9 units each is a jump of 918, made in one step that also passes the limit of 100
  // for a flight.
  EXPECT_GE(std::hypot(spark().x - before.x, spark().y - before.y), 900);
  EXPECT_EQ(game.all<Fade>().size(), 1u);
  EXPECT_EQ(game.game_state.death_timer, 0);
}

TEST_F(PlayerTest, AMissFadesOutWritesThePointsOnceAndEndsTheRun) {
  launch_into_nothing();
  // Starts at 1 because the launch helper has already run the first frame of the flight.
  int frames = 1;
  while (game.all<Fade>().empty()) {
    game.frames(1);
    ++frames;
  }
  // 99 frames add up to 99.002 and stay below the limit; the 100th brings 100.002.
  EXPECT_EQ(frames, 100);  // 100 delta units of flight
  static_cast<void>(game.take_calls());
  Fade& first_fade = *game.first<Fade>();
  int fade_frames = 0;
  double alpha_before = 0;
  while (game.session.screen() == ScreenId::game && fade_frames < 200) {
    // Read before the frame runs, since the fade must not be touched once the screen has changed.
    alpha_before = first_fade.alpha;
    game.frames(1);
    ++fade_frames;
    if (game.session.screen() == ScreenId::game) {
      EXPECT_LT(first_fade.alpha, 1);
      EXPECT_LE(game.all<Fade>().size(), 2u);
    }
  }
  EXPECT_EQ(game.session.screen(), ScreenId::gameover);
  EXPECT_LT(alpha_before, 1);  // opaque, and gone, in one frame
  // The screen changes 120 frames after the first fade appeared, about two seconds.
  EXPECT_EQ(fade_frames, 120);
  const auto writes = game.take_calls("settings_write");
  // The write must happen once, though the fade lasts many frames and a second one may exist.
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0]["args"], nlohmann::json::array({"saves", "points", 0}));
  EXPECT_EQ(game.own_storage.files["saves.ini"], "[saves]\npoints = 0\n");
}

TEST_F(PlayerTest, APressDuringTheGlideLaunchesAtOnce) {
  Circuit& first = *waiting_circuit(game);
  launch_at_waiting_circuit(game);
  while (first.hasCharged == 0)
    game.frames(1);
  ASSERT_EQ(game.game_state.move, 0);
  const Point target{first.x, first.y};
  ASSERT_NE(spark().x, target.x);  // still gliding
  // The aim is taken from where the spark is now, part of the way to the centre.
  aim_at(game, spark().x, spark().y + 1000);
  game.session.press_anywhere();
  game.frames(1);
  EXPECT_EQ(game.game_state.move, 1);
  // The timer holds exactly one frame's delta, so the new flight counts from zero and not from the
  // earlier one.
  EXPECT_EQ(game.game_state.death_timer, game.game_state.delta);
  game.frames(60);  // the glide is over: the flight carries on from the circuit's centre
  // The glide goes on beneath the flight: x still arrives at the circuit's centre while y runs
  // downwards.
  EXPECT_NEAR(spark().x, target.x, 1e-6);
  EXPECT_GT(spark().y, target.y + 100);
}

TEST_F(PlayerTest, APressInTheFrameAfterACatchTimesTheFlightFromThePress) {
  Circuit& first = *waiting_circuit(game);
  launch_at_waiting_circuit(game);
  // Stops with the charge still one frame away, so the charge and the press fall into the same
  // frame.
  while (first.alarm_value(Circuit::charge_alarm) != 1)
    game.frames(1);
  // Away from the spawn point, where the next circuit comes up during the flight.
  const Spawner& spawn = *game.first<Spawner>();
  // Twice the spark minus the spawn point is the mirror image: a spark at 360 and a spawn point at
  // 300 give 420.
  aim_at(game, 2 * spark().x - spawn.x, 2 * spark().y - spawn.y);
  game.session.press_anywhere();  // taken after the charge has stopped the last flight
  game.frames(1);
  ASSERT_EQ(game.game_state.move, 1);
  EXPECT_EQ(game.game_state.death_timer, game.game_state.delta);
  int frames = 1;
  while (game.all<Fade>().empty() && frames < 200) {
    game.frames(1);
    ++frames;
  }
  // A full 100 frames again; time kept from the flight before the catch would bring the fade
  // sooner.
  EXPECT_EQ(frames, 100);
}

TEST_F(PlayerTest, TheArrowKeepsItsAngleThroughAFlight) {
  launch_into_nothing();
  const double angle = arrow().angle;
  game.frames(30);
  EXPECT_EQ(arrow().angle, angle);
  // The arrow is invisible in flight, but its angle is kept for the next rest.
  EXPECT_EQ(arrow().alpha, 0);
}

TEST_F(PlayerTest, BeforeTheFirstLandingTheSparkIsDrawnAsThePlayerSpriteAndNoBolt) {
  launch_into_nothing();
  game.frames(5);
  bool player_sprite = false;
  const HeadlessCanvas& canvas = game.session.device().canvas;
  for (const DrawCall& call : canvas.draws()) {
    // Bolts are drawn as lines, so no draw of that kind may appear before there is a launch point.
    EXPECT_NE(call.kind, DrawCall::Kind::lines);
    player_sprite |= call.kind == DrawCall::Kind::sprite && call.asset == sprite_id(Sprite::player);
  }
  EXPECT_TRUE(player_sprite);
  EXPECT_TRUE(game.launch_point.empty());
}

}  // namespace
}  // namespace zintra::test
