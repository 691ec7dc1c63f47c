// The golden scenario: a whole launch through every screen, run by zintra-headless.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/headless_tool.h"

namespace zintra::test {
namespace {

// The kind is tested first because operator[] on a const json needs the key to exist, so a draw
// without a text must not be asked for one. The whole string has to match: a score of 12 is not
// found in 112.
bool drew_text(const nlohmann::json& draws, const std::string& text) {
  for (const auto& d : draws["draws"]) {
    if (d["kind"] == "text" && d["text"] == text) return true;
  }
  return false;
}

TEST(FullFlow, ALaunchFromLoadingToARetriedRunIsRepeatable) {
  const std::string script = read_scenario("full_flow.txt");
  ASSERT_FALSE(script.empty());
  const ToolRun run = run_headless_tool(script, "--seed 5");
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  // The dumps are told apart by position alone, so a wrong number of them has to stop the test
  // before run.lines is indexed.
  ASSERT_EQ(run.lines.size(), 6u);
  const auto& splash = run.lines[0];
  const auto& menu = run.lines[1];
  const auto& game = run.lines[2];
  const auto& gameover = run.lines[3];
  const auto& gameover_draws = run.lines[4];
  const auto& retried = run.lines[5];

  EXPECT_EQ(splash["screen"], "splash_screen");
  EXPECT_EQ(splash["frame"], 200);
  EXPECT_EQ(count_calls(splash, "analytics_start"), 1);
  EXPECT_EQ(menu["screen"], "start_menu");
  EXPECT_EQ(menu["frame"], 500);
  EXPECT_EQ(count_calls(menu, "sound_play", "music"), 1);
  EXPECT_EQ(game["screen"], "game");
  EXPECT_EQ(count_calls(game, "sound_play", "forward"), 1);

  ASSERT_EQ(gameover["screen"], "gameover");
  const double points = gameover["game_state"]["points"];
  EXPECT_GT(points, 0);
  EXPECT_EQ(gameover["settings"]["points"], points);
  EXPECT_EQ(gameover["settings"]["best_score"], points);
  EXPECT_EQ(count_calls(gameover, "analytics_event", "Highscore"), 1);
  EXPECT_TRUE(drew_text(gameover_draws, "NEW HIGHSCORE!"));
  EXPECT_TRUE(drew_text(gameover_draws, std::to_string(static_cast<int>(points))));

  EXPECT_EQ(retried["screen"], "game");
  EXPECT_EQ(retried["game_state"]["points"], 0);
  // On the game-over screen the new best was checked in the stored settings; here the new run's
  // game_state holds it too, beside points back at 0.
  EXPECT_EQ(retried["game_state"]["best_score"], points);
  EXPECT_EQ(retried["launch_point"], nlohmann::json::array());

  // Comparing whole dumps also catches a difference in fields that no check above names.
  const ToolRun again = run_headless_tool(script, "--seed 5");
  EXPECT_EQ(again.lines, run.lines);
}

}  // namespace
}  // namespace zintra::test
