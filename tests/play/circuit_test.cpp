/*
 * Follows a circuit from the catch of the spark to the arrival of the next one, and checks how new
 * circuits get their colour and kind. The landing cases aim at the waiting circuit, press, and run
 * frames until its charge alarm stands at 1; later frames are counted from that moment. The chance
 * cases skip play and create circuits directly through the game context, with current_color as the
 * input that rules a colour out. Both kinds read the circuit's sprite to learn its colour, kind or
 * size.
 */
#include "play/circuit.h"

#include <cmath>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "content/game_state.h"
#include "content/launch_point.h"
#include "tests/play/play_helpers.h"

namespace zintra::test {
namespace {

// Runs frames until the waiting circuit has caught the spark; returns the frames run.
int run_until_caught(GameSession& game, Circuit& target, std::int64_t us = 16667) {
  // The catch is seen by the charge alarm standing at 1, one frame before the charge itself takes
  // effect. After 600 frames without it the result is -1, which callers reject by asking for more
  // than 0.
  for (int frame = 1; frame <= 600; ++frame) {
    game.frames(1, us);
    if (target.alarm_value(Circuit::charge_alarm) == 1) return frame;
  }
  return -1;
}

bool played(const std::vector<nlohmann::json>& calls, const char* call, const char* sound) {
  for (const auto& c : calls) {
    if (c["call"] == call && c["args"][0] == sound) return true;
  }
  return false;
}

TEST(Circuit, LandingTimelineAtSixtyFramesPerSecond) {
  GameSession game;
  game.frames(1);
  // Taken before the launch and kept, since the circuit stops being the waiting one as soon as it
  // has charged.
  Circuit& first = *waiting_circuit(game);
  launch_at_waiting_circuit(game);
  ASSERT_GT(run_until_caught(game, first), 0);
  // Clears the sounds of the launch, so the first row sees only those of the charge frame.
  static_cast<void>(game.take_calls());
  const double colour = first.colour();
  const Point centre{first.x, first.y};

  struct Row {
    int frame;  // after the catch
    std::function<void(GameSession&)> check;
  };
  const Row timeline[] = {
      {1,
       [&](GameSession& g) {
         EXPECT_EQ(game.game_state.move, 0);
         ASSERT_TRUE(game.launch_point.point.has_value());
         EXPECT_EQ(game.launch_point.point->x, centre.x);
         EXPECT_EQ(game.launch_point.point->y, centre.y);
         EXPECT_EQ(first.hasCharged, 1);
         EXPECT_EQ(game.game_state.points, 1);
         EXPECT_EQ(game.game_state.current_color, colour);
         const auto calls = g.take_calls();
         EXPECT_TRUE(played(calls, "sound_stop", "player_launch"));
         EXPECT_TRUE(played(calls, "sound_play", "player_land"));
       }},
      {29, [&](GameSession&) { EXPECT_EQ(first.alarm_value(Circuit::spawn_alarm), -1); }},
      {30, [&](GameSession&) { EXPECT_EQ(first.alarm_value(Circuit::spawn_alarm), 1); }},
      {31,
       [&](GameSession& g) {
         // The second circuit appears in the same frame in which the caught one turns small.
         EXPECT_EQ(g.all<Circuit>().size(), 2u);
         EXPECT_TRUE(is_small(static_cast<Sprite>(*first.sprite)));
       }},
      {36,
       [&](GameSession& g) {
         EXPECT_NE(g.session.runtime().tweens().phase(first.circuit_scale_x), TweenPhase::stopped);
       }},
      {37,
       [&](GameSession& g) {
         EXPECT_EQ(g.session.runtime().tweens().phase(first.circuit_scale_x), TweenPhase::stopped);
         EXPECT_EQ(first.scale_x, 1);
       }},
      {44, [&](GameSession& g) { EXPECT_NE(g.first<Player>()->x, centre.x); }},
      {45,
       [&](GameSession& g) {
         // Exact equality is meant: the glide ends on the centre itself, with no rounding left
         // over.
         EXPECT_EQ(g.first<Player>()->x, centre.x);
         EXPECT_EQ(g.first<Player>()->y, centre.y);
       }},
  };
  // Rows hold frames since the catch, so only the difference is run: going from row 1 to row 29
  // takes 28 frames. The rows must therefore stay in rising order.
  int done = 0;
  for (const Row& row : timeline) {
    SCOPED_TRACE(row.frame);
    game.frames(row.frame - done);
    done = row.frame;
    row.check(game);
  }
}

TEST(Circuit, AtThirtyFramesPerSecondTheNextCircuitStillComesAfterHalfASecond) {
  GameSession game;
  game.frames(1, 33333);
  Circuit& first = *waiting_circuit(game);
  launch_at_waiting_circuit(game);
  ASSERT_GT(run_until_caught(game, first, 33333), 0);
  int frames = 0;
  // The bound of 100 turns a circuit that never comes into a failed check instead of an endless
  // loop.
  while (game.all<Circuit>().size() < 2 && frames < 100) {
    game.frames(1, 33333);
    ++frames;
  }
  // 1/30 s is not a whole number of microseconds, so the wait may end one frame later.
  EXPECT_NEAR(frames, 16, 1);
}

// How often each sprite comes up among many new circuits.
std::map<Sprite, int> sprite_counts(GameSession& game, double current_color, int count) {
  std::map<Sprite, int> counts;
  GameContext& context = game.session.game().context();
  for (int i = 0; i < count; ++i) {
    // Set again before each creation, so all the circuits are drawn against the same current
    // colour.
    game.game_state.current_color = current_color;
    ++counts[static_cast<Sprite>(*context.create<Circuit>(0, 0).sprite)];
  }
  return counts;
}

TEST(Circuit, NewCircuitsTakeAnotherColourAndAKindByTheirChances) {
  GameSession game;
  constexpr int count = 70000;
  const auto counts = sprite_counts(game, 3, count);
  for (int colour = 1; colour <= colour_count; ++colour) {
    const double kind_chances[] = {0.6, 0.3, 0.1};
    for (int kind = 0; kind < 3; ++kind) {
      const Sprite sprite = circuit_sprite(colour, static_cast<CircuitKind>(kind));
      // A sprite that never came up has no entry in the map, so it is counted as 0 here.
      const auto found = counts.find(sprite);
      const int seen = found == counts.end() ? 0 : found->second;
      if (colour == 3) {
        EXPECT_EQ(seen, 0) << "orange came up";
        continue;
      }
      // 3/35, 3/70 and 1/70; five standard deviations either side.
      const double p = kind_chances[kind] / 7;
      // For the rarest kind p is 1/70: of 70000 circuits about 1000 are expected, sigma is about
      // 31, and counts from roughly 843 to 1157 pass.
      const double sigma = std::sqrt(p * (1 - p) / count);
      EXPECT_NEAR(static_cast<double>(seen) / count, p, 5 * sigma)
          << sprite_names[sprite_id(sprite)];
    }
  }
}

TEST(Circuit, TheFirstCircuitOfARunMayHaveAnyColour) {
  GameSession game;
  std::map<int, int> colours;
  for (const auto& [sprite, seen] : sprite_counts(game, -1, 8000))
    colours[colour_of(sprite)] += seen;
  // A colour that never came up would have no entry and would slip past the loop below, so the
  // number of colours is checked first.
  ASSERT_EQ(colours.size(), 8u);
  for (const auto& [colour, seen] : colours)
    EXPECT_NEAR(seen / 8000.0, 0.125, 0.02) << colour;
}

TEST(Circuit, ASmallCircuitUnderTheSparkLeavesTheAimSpeed) {
  GameSession game;
  game.frames(1);
  Circuit& first = *waiting_circuit(game);
  // The kind is forced before the launch, because the catch takes the aim speed from it: 3 for a
  // slow circuit, where a fresh run has 4.
  first.sprite = circuit_sprite(2, CircuitKind::slow);
  launch_at_waiting_circuit(game);
  ASSERT_GT(run_until_caught(game, first), 0);
  EXPECT_EQ(game.game_state.aim_speed, 3);
  game.frames(40);  // spawned: the circuit under the spark is small now
  // Proves that the change to small has happened; without it the last check could pass too early.
  ASSERT_TRUE(is_small(static_cast<Sprite>(*first.sprite)));
  EXPECT_EQ(game.game_state.aim_speed, 3);
}

}  // namespace
}  // namespace zintra::test
