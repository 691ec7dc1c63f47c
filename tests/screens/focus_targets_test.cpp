// The buttons a keyboard can reach on each screen, and that a press at a target's centre is the
// tap on that button.
#include "screens/focus_targets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_session.h"

namespace zintra::test {
namespace {

std::vector<std::string> kinds(const std::vector<FocusTarget>& targets) {
  std::vector<std::string> names;
  for (const FocusTarget& target : targets)
    names.emplace_back(target.kind);
  return names;
}

const FocusTarget& target(const std::vector<FocusTarget>& targets, std::string_view kind) {
  for (const FocusTarget& t : targets) {
    if (t.kind == kind) return t;
  }
  ADD_FAILURE() << "no target " << kind;
  return targets.front();
}

// A tap at the target's centre, as a back end sends for a key.
void press(GameSession& game, const FocusTarget& target) {
  game.session.tap(target.centre.x, target.centre.y);
  game.frames(2);
}

std::vector<std::string> kinds_where(const std::vector<FocusTarget>& targets,
                                     bool FocusTarget::*flag) {
  std::vector<std::string> names;
  for (const FocusTarget& t : targets) {
    if (t.*flag) names.emplace_back(t.kind);
  }
  return names;
}

using Names = std::vector<std::string>;

TEST(FocusTargets, AreTheButtonsOfEachScreenInReadingOrderAndPressLikeATap) {
  // The start menu once its buttons have faded in: play, then the bottom row.
  GameSession game({.first = ScreenId::start_menu});
  EXPECT_EQ(kinds(focus_targets(game.session.game().context())), Names{"play"})
      << "play answers before it has faded in, the corner buttons only after";
  game.frames(240);
  std::vector<FocusTarget> menu = focus_targets(game.session.game().context());
  EXPECT_EQ(kinds(menu), (Names{"play", "settings", "rate_game", "leaderboard"}));
  EXPECT_EQ(kinds_where(menu, &FocusTarget::first), Names{"play"});
  EXPECT_EQ(kinds_where(menu, &FocusTarget::goes_back), Names{});

  // The settings button opens the panel: the menu's buttons slide away, its own come in.
  press(game, target(menu, "settings"));
  game.frames(60);
  const std::vector<FocusTarget> panel = focus_targets(game.session.game().context());
  EXPECT_EQ(kinds(panel), (Names{"sound", "back"}));
  EXPECT_EQ(kinds_where(panel, &FocusTarget::goes_back), Names{"back"});
  const int sound_before = game.game_state.sound_ok;
  press(game, target(panel, "sound"));
  EXPECT_NE(game.game_state.sound_ok, sound_before);
  press(game, target(panel, "back"));
  game.frames(60);
  EXPECT_EQ(kinds(focus_targets(game.session.game().context())), kinds(menu));

  // Play starts a run, where no button is left for the keys: they launch the spark. Between
  // its release and the run it waits, and says so.
  EXPECT_FALSE(target(focus_targets(game.session.game().context()), "play").waiting);
  press(game, target(menu, "play"));
  EXPECT_TRUE(target(focus_targets(game.session.game().context()), "play").waiting);
  game.frames(120);
  ASSERT_EQ(game.session.screen(), ScreenId::game);
  EXPECT_EQ(kinds(focus_targets(game.session.game().context())), Names{});
}

TEST(FocusTargets, WaitWhileTheyFadeIn) {
  // The start menu's play button answers while it fades in, but is not ready yet.
  GameSession menu({.first = ScreenId::start_menu});
  menu.frames(1);
  const std::vector<FocusTarget> fading = focus_targets(menu.session.game().context());
  ASSERT_EQ(kinds(fading), Names{"play"});
  EXPECT_TRUE(fading.front().waiting);
}

TEST(FocusTargets, GameOverGoesHomeByItsBackButton) {
  GameSession game({.first = ScreenId::gameover});
  game.frames(240);
  const std::vector<FocusTarget> over = focus_targets(game.session.game().context());
  EXPECT_EQ(kinds(over), (Names{"retry", "back_gameover", "fb", "twitter"}));
  EXPECT_EQ(kinds_where(over, &FocusTarget::first), Names{"retry"});
  EXPECT_EQ(kinds_where(over, &FocusTarget::goes_back), Names{"back_gameover"});
  press(game, target(over, "back_gameover"));
  game.frames(120);
  EXPECT_EQ(game.session.screen(), ScreenId::start_menu);
}

// What a screen reader hears comes with each target; only the sound toggle tells a state.
TEST(FocusTargets, NameEachButtonAndTellTheToggleItsState) {
  const auto names = [](const std::vector<FocusTarget>& targets) {
    Names out;
    for (const FocusTarget& t : targets)
      out.emplace_back(std::string(t.name) + (t.on ? (*t.on ? " (on)" : " (off)") : ""));
    return out;
  };
  GameSession game({.first = ScreenId::start_menu});
  game.frames(240);
  const std::vector<FocusTarget> menu = focus_targets(game.session.game().context());
  EXPECT_EQ(names(menu), (Names{"Play", "Settings", "Rate the game", "Leaderboard"}));
  press(game, target(menu, "settings"));
  game.frames(60);
  const std::vector<FocusTarget> panel = focus_targets(game.session.game().context());
  EXPECT_EQ(names(panel), (Names{"Sound on or off (on)", "Back"}));
  press(game, target(panel, "sound"));
  EXPECT_EQ(names(focus_targets(game.session.game().context())),
            (Names{"Sound on or off (off)", "Back"}));

  GameSession over({.first = ScreenId::gameover});
  over.frames(1);
  EXPECT_EQ(names(focus_targets(over.session.game().context())),
            (Names{"Retry", "Home", "Share on Facebook", "Share on Twitter"}));
}

}  // namespace
}  // namespace zintra::test
