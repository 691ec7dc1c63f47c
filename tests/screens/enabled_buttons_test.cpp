// The buttons a keyboard can move between: those that would answer now and stand in view,
// each with a display position that a tap reaches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/enabled_buttons.h"
#include "tests/support/game_session.h"

namespace zintra::test {
namespace {

std::vector<std::string> kinds(GameSession& game) {
  std::vector<std::string> out;
  for (const ButtonArea& button : enabled_buttons(game.session.game().context()))
    out.emplace_back(button.kind);
  return out;
}

ButtonArea area_of(GameSession& game, std::string_view kind) {
  for (const ButtonArea& button : enabled_buttons(game.session.game().context())) {
    if (button.kind == kind) return button;
  }
  ADD_FAILURE() << kind << " is not an enabled button";
  return {};
}

void tap(GameSession& game, const ButtonArea& button) {
  game.session.tap(button.centre.x, button.centre.y);
  game.frames(1);
}

TEST(EnabledButtons, EachScreenListsTheButtonsThatWouldAnswerAndAreInView) {
  GameSession menu({.first = ScreenId::start_menu});
  menu.frames(1);
  // The corner buttons answer only once faded in; the panel's wait outside the view.
  EXPECT_EQ(kinds(menu), (std::vector<std::string>{"play"}));
  while (menu.button("settings").alpha != 1)
    menu.frames(1);
  EXPECT_EQ(kinds(menu),
            (std::vector<std::string>{"play", "settings", "leaderboard", "rate_game"}));

  GameSession gameover({.first = ScreenId::gameover});
  gameover.frames(1);
  EXPECT_EQ(kinds(gameover), (std::vector<std::string>{"retry", "back_gameover", "fb", "twitter"}));

  GameSession game;
  game.frames(1);
  EXPECT_TRUE(kinds(game).empty());
}

TEST(EnabledButtons, AreaLiesInTheDisplayAndATapAtItsCentreWorksTheButton) {
  GameSession menu({.display = {1080, 1920}, .first = ScreenId::start_menu});
  while (menu.button("settings").alpha != 1)
    menu.frames(1);
  const ButtonArea settings = area_of(menu, "settings");
  EXPECT_GE(settings.area.left, 0);
  EXPECT_LE(settings.area.right, 1080);
  EXPECT_LT(settings.area.left, settings.centre.x);
  EXPECT_GT(settings.area.bottom, settings.centre.y);
  tap(menu, settings);
  menu.frames(60);
  // The panel has slid in: its toggle and back button now answer, the corner buttons are away.
  EXPECT_EQ(kinds(menu), (std::vector<std::string>{"sound", "back"}));
  tap(menu, area_of(menu, "back"));
  menu.frames(60);
  EXPECT_EQ(kinds(menu),
            (std::vector<std::string>{"play", "settings", "leaderboard", "rate_game"}));

  GameSession gameover({.display = {1080, 1920}, .first = ScreenId::gameover});
  gameover.frames(1);
  tap(gameover, area_of(gameover, "retry"));
  gameover.frames(60);
  EXPECT_EQ(gameover.session.game().screen(), ScreenId::game);
}

}  // namespace
}  // namespace zintra::test
