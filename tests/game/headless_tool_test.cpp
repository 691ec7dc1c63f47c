// zintra-headless as scripts and other programs use it.
#include <gtest/gtest.h>

#include "tests/support/headless_tool.h"

namespace zintra::test {
namespace {

TEST(HeadlessTool, RunsAScriptAndPrintsOneJsonLinePerDump) {
  const ToolRun run = run_headless_tool(
      "# a short look at a run\n"
      "goto game  # the play field\n"
      "frames 2\n"
      "dump\n"
      "\n"
      "frames 3 33333\n"
      "dump_draws\n",
      "--seed 3 --display 1080x1920");
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  ASSERT_EQ(run.lines.size(), 2u);
  const auto& state = run.lines[0];
  // The dump after "frames 2" reports frame 2, so goto takes no frame of its own.
  EXPECT_EQ(state["frame"], 2);
  EXPECT_EQ(state["screen"], "game");
  // The width comes from the --display option, not from the script.
  EXPECT_EQ(state["game_state"]["cur_width"], 1080);
  EXPECT_EQ(state["game_state"]["blue"], nlohmann::json::array({143, 176, 255}));
  // No circuit has been landed on yet, and an absent launch point is printed as an empty array,
  // not as null.
  EXPECT_EQ(state["launch_point"], nlohmann::json::array());
  int circuits = 0;
  for (const auto& entity : state["entities"])
    circuits += entity["kind"] == "circuit";
  EXPECT_EQ(circuits, 1);
  const auto& draws = run.lines[1];
  // Frame numbers run on through the whole script: 2 frames and then 3 more make 5, and the dump
  // between them adds none.
  EXPECT_EQ(draws["frame"], 5);
  EXPECT_EQ(draws["draws"][0]["kind"], "clear");
}

TEST(HeadlessTool, TheSameSeedAndScriptGiveTheSameOutput) {
  // Autoplay over 900 frames brings launches and random choices into the output; an idle run would
  // compare much less.
  const std::string script = "goto game\nframes 1\nautoplay on\nframes 900\ndump\ndump_draws\n";
  const ToolRun first = run_headless_tool(script, "--seed 11");
  const ToolRun second = run_headless_tool(script, "--seed 11");
  ASSERT_EQ(first.exit_status, 0) << first.errors;
  // Makes sure that the run really scored, so the equality below covers play and not just a
  // resting spark.
  EXPECT_GT(first.lines[0]["game_state"]["points"], 0);
  EXPECT_EQ(first.lines, second.lines);
}

TEST(HeadlessTool, ABadLineStopsTheScriptWithItsLineNumber) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"frames 1\njump 3\ndump\n", "script.txt:2: unknown command 'jump'"},
      {"frames x\n", "script.txt:1: usage: frames N [US]"},
      {"goto game\nframes 1\ntap_entity play\n", "script.txt:3: no entity of kind 'play'"},
      {"goto nowhere\n", "script.txt:1: usage: goto SCREEN"},
      {"run_until gameover 10\n", "script.txt:1: run_until: gameover not shown within 10"},
      // Counts that would run for days.
      {"frames 100000001\n", "script.txt:1: usage: frames N [US] (N at most 100000000)"},
      {"run_until game 100000001\n", "(MAXFRAMES at most 100000000)"},
      // Control bytes are shown escaped, never passed to the terminal.
      {"ju\x1b[2Jmp\n", "unknown command 'ju\\x1b[2Jmp'\n"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.script);
    const ToolRun run = run_headless_tool(row.script);
    EXPECT_EQ(run.exit_status, 2);
    // The message is searched for as a part of the error text, so a row may give only its telling
    // piece.
    EXPECT_NE(run.errors.find(row.message), std::string::npos) << run.errors;
    // In the first script a valid dump follows the bad line; no output shows that nothing after
    // the error was run.
    EXPECT_TRUE(run.lines.empty());
  }
}

TEST(HeadlessTool, AnErrorCutsAHugeWordToAReadableLength) {
  // The ten million sevens stand where the frame time belongs, so the number is refused and has to
  // be quoted in the error.
  const ToolRun run = run_headless_tool("frames 1 " + std::string(10'000'000, '7') + "\n");
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_NE(run.errors.find("bad frame time '7777"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("(10000000 bytes)"), std::string::npos);
  // The limit holds for the whole error text: the start of the word and its length in bytes are
  // shown, not the word itself.
  EXPECT_LT(run.errors.size(), 300u);

  // A count padded with zeros parses, and is shown as the number it is.
  const ToolRun padded =
      run_headless_tool("run_until gameover " + std::string(10'000'000, '0') + "10\n");
  // Here the padded count is valid and the run fails for another reason, after 10 frames without
  // reaching gameover.
  EXPECT_NE(padded.errors.find("gameover not shown within 10 frames"), std::string::npos)
      << padded.errors.substr(0, 300);
  EXPECT_LT(padded.errors.size(), 300u);
}

TEST(HeadlessTool, AFolderAsTheScriptIsAnError) {
  // ZINTRA_SOURCE_DIR has to be a string literal, because it is joined to "/tests" at compile
  // time.
  const ToolRun run = run_headless_tool("", std::string("--script ") + ZINTRA_SOURCE_DIR "/tests");
  EXPECT_EQ(run.exit_status, 2);
  EXPECT_NE(run.errors.find("tests is a folder"), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace zintra::test
