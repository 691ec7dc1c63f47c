// The browser build with a board server, run headless: what the board is asked, and in which
// order, as a launch goes from the splash through its runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/headless_tool.h"
#include "tests/support/scratch_dir.h"

namespace zintra::test {
namespace {

// A launch that opens the board from the start menu, then plays one run per entry of
// `autoplay_frames`, each caught by autoplay for that long and ended by a launch into nothing.
std::string launch_with_runs(const std::vector<int>& autoplay_frames) {
  std::string script =
      "run_until start_menu 600\n"
      "frames 180\n"
      "tap_entity leaderboard\n"
      "frames 2\n"
      "tap_entity play\n"
      "run_until game 60\n";
  for (std::size_t i = 0; i < autoplay_frames.size(); ++i) {
    if (i > 0) script += "tap_entity retry\nrun_until game 40\n";
    script += "autoplay on\nframes " + std::to_string(autoplay_frames[i]) +
              "\nautoplay off\nframes 60\ntap 10 10\nrun_until gameover 400\n"
              // Long enough for two of the game's posts of its best.
              "frames 150\n";
  }
  return script + "dump\n";
}

// The calls a board is sent, with their first argument where they have one.
std::vector<std::string> board_calls(const ToolRun& run) {
  std::vector<std::string> out;
  for (const nlohmann::json& line : run.lines) {
    for (const nlohmann::json& call : line["calls"]) {
      const std::string name = call["call"];
      if (name.rfind("board_", 0) != 0) continue;
      out.push_back(call["args"].empty() ? name : name + " " + call["args"][0].dump());
    }
  }
  return out;
}

TEST(BoardCalls, TheSplashSignsInTheButtonOpensTheBoardAndEachNewBestIsSubmittedOnce) {
  const std::string board = "--os web --board http://127.0.0.1:8787";
  const std::vector<std::string> opening = {"board_sign_in", "board_show"};
  const std::vector<std::string> new_best_3 = {"board_run_start", "board_run_finish 3",
                                               "board_event \"Highscore\"", "board_submit 3"};
  const std::vector<std::string> new_best_7 = {"board_run_start", "board_run_finish 7",
                                               "board_event \"Highscore\"", "board_submit 7"};
  const std::vector<std::string> below_best = {"board_run_start", "board_run_finish 2"};
  const auto join = [](std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& part : parts)
      out.insert(out.end(), part.begin(), part.end());
    return out;
  };
  const struct {
    const char* name;
    std::string arguments;
    std::vector<int> runs;
    std::vector<std::string> calls;
  } cases[] = {
      {"a better second run", board, {300, 900}, join({opening, new_best_3, new_best_7})},
      {"a worse second run is timed, not submitted",
       board,
       {900, 300},
       join({opening, new_best_7, below_best})},
      {"no board named: nothing goes to one", "--os web", {300, 900}, {}},
      {"a board is the browser's alone", "--os ios --board http://127.0.0.1:8787", {300}, {}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const ToolRun run = run_headless_tool(launch_with_runs(row.runs), row.arguments);
    ASSERT_EQ(run.exit_status, 0) << run.errors;
    EXPECT_EQ(board_calls(run), row.calls);
  }
}

// The board's game services ask the sign-in status where no other browser does, so a replay must
// know the launch had them: the server replays these recordings.
TEST(BoardCalls, ALaunchWithABoardReplaysAsOne) {
  ScratchDir dir;
  const std::string file = dir.path_of("board.zrec");
  std::string script = launch_with_runs({300, 900});
  script.erase(script.rfind("dump\n"));
  const ToolRun recorded =
      run_headless_tool(script, "--os web --board http://127.0.0.1:8787 --record " + file);
  ASSERT_EQ(recorded.exit_status, 0) << recorded.errors;
  const ToolRun replayed = run_headless_tool("dump\n", "--replay " + file);
  ASSERT_EQ(replayed.exit_status, 0) << replayed.errors;
  EXPECT_EQ(replayed.lines[0]["replay"]["mismatch"], nullptr);
  EXPECT_EQ(replayed.lines[1]["game_state"]["best_score"], 3) << "the second run's start";
}

}  // namespace
}  // namespace zintra::test
