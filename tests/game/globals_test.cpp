/*
 * Checks what entering a screen does to the run's record and the device, and what a frame leaves
 * in the frame time and the draw list. Where a case changes screen it prepares the session first,
 * asks for the game screen through go_to, runs a frame and only then reads the results. Results
 * are read from the shared game_state, from the list of recorded device calls or from the canvas
 * of the last frame.
 */
#include "play/globals.h"
#include "content/asset_names.h"

#include <gtest/gtest.h>

#include "content/game_state.h"
#include "tests/support/game_session.h"

namespace zintra::test {
namespace {

TEST(Globals, ARetriedRunStartsFromAFreshRecord) {
  MemoryStorage storage;
  storage.files["saves.ini"] = "[saves]\nbest_score = 7\n";
  GameSession game({}, &storage);
  // These fields start at values other than the ones expected below, so a field that the reset
  // leaves out shows up as a failure.
  game.game_state.points = 12;
  game.game_state.current_color = 5;
  game.game_state.aim_speed = 3;
  game.game_state.game_started = 1;
  game.game_state.move = 1;
  game.game_state.tesla_color = Rgb{1, 2, 3};
  game.game_state.red = Rgb{0, 0, 0};
  game.session.runtime().context().go_to(ScreenId::game);
  game.frames(1);
  EXPECT_EQ(game.game_state.points, 0);
  EXPECT_EQ(game.game_state.current_color, -1);
  EXPECT_EQ(game.game_state.aim_speed, 4);
  EXPECT_EQ(game.game_state.game_started, 0);
  EXPECT_EQ(game.game_state.tesla_color, (Rgb{0, 0, 0}));
  EXPECT_EQ(game.game_state.red, (Rgb{191, 17, 31}));
  // The best score belongs to the saved file, not to the run, so the 7 from saves.ini must outlive
  // the reset.
  EXPECT_EQ(game.game_state.best_score, 7);
}

TEST(Globals, DeltaIsTheFrameTimeInSixtiethsOfASecondOnEveryScreen) {
  const struct {
    std::int64_t microseconds;
    double delta;
  } cases[] = {{16667, 1.00002}, {33333, 1.99998}, {2'000'000, 120}};
  for (const ScreenId screen : {ScreenId::splash_screen, ScreenId::start_menu, ScreenId::game}) {
    GameSession game({.first = screen});
    for (const auto& row : cases) {
      // Delta is microseconds * 60 / 1,000,000: 16667 gives 1.00002, and two seconds give the full
      // 120, so a long frame is not capped.
      game.frames(1, row.microseconds);
      EXPECT_NEAR(game.game_state.delta, row.delta, 1e-9) << row.microseconds;
    }
  }
}

TEST(Globals, MultisamplingReportChoosesTheAntiAliasing) {
  const struct {
    int levels;
    int antialias;  // 0: the display is left as it is
  } cases[] = {{0, 0}, {2, 2}, {4, 0}, {6, 4}, {8, 0}, {10, 0}, {12, 8}, {14, 0}};
  // Only the exact values 2, 6 and 12 in this table choose a setting; 14 gives 0 although it is
  // above 12.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.levels);
    EXPECT_EQ(antialias_for_levels(row.levels), row.antialias);
    GameSession game({.first = ScreenId::start_menu});
    // The levels have to be in place before the game screen is entered, which is why the session
    // starts on the menu.
    game.session.device().display.set_levels(row.levels);
    game.session.runtime().context().go_to(ScreenId::game);
    game.frames(1);
    const auto resets = game.take_calls("display_reset");
    if (row.antialias == 0) {
      EXPECT_TRUE(resets.empty());
    } else {
      ASSERT_EQ(resets.size(), 1u);
      EXPECT_EQ(resets[0]["args"], nlohmann::json::array({row.antialias, 0}));
    }
  }
}

TEST(Globals, TheRunResetKeepsTheDisplayAwakeAndTapsPlain) {
  GameSession game({.first = ScreenId::start_menu});
  // Drops the calls made while starting up, so those found below come from entering the game
  // screen.
  static_cast<void>(game.take_calls());
  game.session.runtime().context().go_to(ScreenId::game);
  game.frames(1);
  const auto calls = game.take_calls();
  // Matches a call by its name and first argument alone, wherever it stands in the list.
  const auto has = [&](const char* name, int value) {
    for (const auto& call : calls) {
      if (call["call"] == name && call["args"][0] == value) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("power_saving", 0));
  EXPECT_TRUE(has("double_tap_translation", 0));
}

TEST(Globals, TheScoreIsDrawnOnlyWhileASparkExists) {
  const auto score_texts = [](GameSession& game) {
    int count = 0;
    const HeadlessCanvas& canvas = game.session.device().canvas;
    for (const DrawCall& call : canvas.draws()) {
      // The text must be exactly "0", so this count works only while no point has been scored.
      if (call.kind == DrawCall::Kind::text && call.asset == font_id(Font::font_score) &&
          canvas.text_of(call) == "0") {
        ++count;
      }
    }
    return count;
  };
  GameSession on_game;
  on_game.frames(1);
  EXPECT_EQ(score_texts(on_game), 1);
  GameSession on_menu({.first = ScreenId::start_menu});
  on_menu.frames(1);
  EXPECT_EQ(score_texts(on_menu), 0);
  EXPECT_EQ(on_menu.session.device().canvas.draws().front().colour, (Rgb{255, 255, 255}));
}

}  // namespace
}  // namespace zintra::test
