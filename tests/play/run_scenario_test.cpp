// A whole run through zintra-headless, read back from its dumps.
#include <gtest/gtest.h>

#include "tests/support/headless_tool.h"

namespace zintra::test {
namespace {

const nlohmann::json* entity(const nlohmann::json& dump, const char* kind) {
  for (const auto& e : dump["entities"]) {
    if (e["kind"] == kind) return &e;
  }
  return nullptr;
}

TEST(RunScenario, AimLaunchCatchScoreAndMiss) {
  const ToolRun run = run_headless_tool(read_scenario("run.txt"), "--seed 1");
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 5u);
  const auto& start = run.lines[0];
  const auto& aiming = run.lines[1];
  const auto& scored = run.lines[2];
  const auto& launched = run.lines[3];
  const auto& over = run.lines[4];

  EXPECT_EQ(start["screen"], "game");
  EXPECT_EQ(start["game_state"]["points"], 0);
  // Aim: the arrow turns clockwise at 4 degrees a frame while the spark rests.
  EXPECT_NEAR((*entity(aiming, "angle"))["angle"].get<double>() -
                  (*entity(start, "angle"))["angle"].get<double>(),
              -40, 0.01);
  // Catches: points, a launch point on a circuit, the landing sound.
  EXPECT_GE(scored["game_state"]["points"], 2);
  EXPECT_EQ(scored["launch_point"].size(), 2u);
  EXPECT_GT(count_calls(scored, "sound_play", "player_launch"), 0);
  EXPECT_GT(count_calls(scored, "sound_play", "player_land"), 0);
  // Launch: a tap anywhere sets the spark flying.
  EXPECT_EQ(launched["game_state"]["move"], 1);
  EXPECT_GT(count_calls(launched, "sound_play", "player_launch"), 0);
  // Miss: the fade ends the run and the points are stored.
  EXPECT_EQ(over["screen"], "gameover");
  EXPECT_GT(count_calls(over, "settings_write", "saves"), 0);
  EXPECT_EQ(over["settings"]["points"], scored["game_state"]["points"]);
}

}  // namespace
}  // namespace zintra::test
