#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "content/game_state.h"
#include "play/player.h"
#include "screens/view_entity.h"
#include "tests/support/game_session.h"

namespace zintra::test {
namespace {

TEST(ViewFit, FillsAnyOutputWithoutDistortion) {
  const struct {
    double width, height;  // output
    View view;             // left, top, width, height
  } cases[] = {
      {1080, 1920, {0, 0, 720, 1280}},     // the world's own ratio
      {576, 1024, {0, 0, 720, 1280}},      // the desktop window
      {1080, 2340, {64.5, 0, 591, 1280}},  // narrower: full height, sides cropped
      {1536, 2048, {0, 160, 720, 960}},    // wider: full width, top and bottom cropped
      {1, 1, {0, 280, 720, 720}},          // a 0 x 0 report counts as 1 x 1
      {1, 3000, {359.5, 0, 1, 1280}},      // never narrower than one world pixel
      {3000, 1, {0, 639.5, 720, 1}},       // nor lower
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
    const View v = fitted_view(720, 1280, row.width, row.height, View{});
    EXPECT_EQ(v.left, row.view.left);
    EXPECT_EQ(v.top, row.view.top);
    EXPECT_EQ(v.width, row.view.width);
    EXPECT_EQ(v.height, row.view.height);
    EXPECT_EQ(v.port_width, row.width);
    EXPECT_EQ(v.port_height, row.height);
  }
}

TEST(ViewFit, AZeroSizedOutputCountsAsOnePixel) {
  GameSession game({.display = {0, 0}, .first = ScreenId::start_menu});
  game.frames(1);
  EXPECT_EQ(game.game_state.cur_width, 1);
  EXPECT_EQ(game.game_state.cur_height, 1);
  EXPECT_EQ(game.session.scene().view.width, 720);
  EXPECT_EQ(game.session.scene().view.height, 720);
}

TEST(ViewFit, AnUnchangedOutputLeavesTheViewWhereTheSparkPutIt) {
  GameSession game({.display = {1080, 2340}});
  game.frames(1);  // fitted and centred on the world, where the spark starts
  EXPECT_EQ(game.session.scene().view.left, 64.5);
  game.first<Player>()->x = 400;
  game.frames(2);
  EXPECT_EQ(game.session.scene().view.left, 400 - 591.0 / 2);
  EXPECT_EQ(game.take_calls("window_size").back()["args"], nlohmann::json::array({576, 1024}));
}

TEST(ViewFit, AResizeRefitsTheView) {
  GameSession game({.first = ScreenId::start_menu});
  game.frames(1);
  game.session.device().display.set_size({1536, 2048});
  game.frames(1);
  EXPECT_EQ(game.session.scene().view.top, 160);
  EXPECT_EQ(game.game_state.cur_width, 1536);
}

std::vector<std::pair<double, double>> places_of(GameSession& game,
                                                 const std::vector<const char*>& kinds) {
  std::vector<std::pair<double, double>> places;
  for (const char* kind : kinds) {
    const Entity& entity = *game.session.scene().first_of_kind(kind);
    places.emplace_back(entity.x, entity.y);
  }
  return places;
}

TEST(ViewFit, TheButtonsAtAScreensEdgesStandInPlaceFromItsFirstFrame) {
  // A tall phone's view is narrower and shorter than the screen's own, so a button placed from
  // the screen's own view would be drawn, and pressed, off its place in the first frame.
  const struct {
    ScreenId screen;
    std::vector<const char*> kinds;
  } cases[] = {
      {ScreenId::start_menu, {"settings", "leaderboard", "rate_game", "info"}},
      {ScreenId::gameover, {"back_gameover", "fb", "twitter"}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(static_cast<int>(row.screen));
    GameSession game({.display = {1080, 2340}, .first = row.screen});
    // Where the first frame's presses find them, before its end step places them again.
    const auto placed = places_of(game, row.kinds);
    game.frames(1);
    EXPECT_EQ(places_of(game, row.kinds), placed);
    game.frames(10);
    EXPECT_EQ(places_of(game, row.kinds), placed);
  }
}

}  // namespace
}  // namespace zintra::test
