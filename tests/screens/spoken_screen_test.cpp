// What a screen reader is told of each screen, and of a run on the play field.
#include "screens/spoken_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "screens/focus_targets.h"
#include "tests/support/game_session.h"

namespace zintra::test {
namespace {

// Reads the state as it stands at the call, so a test may change the points and ask again without
// running a frame.
std::string spoken(GameSession& game) {
  return spoken_screen(game.session.game().context(), game.session.screen());
}

TEST(SpokenScreen, NamesTheScreensBeforeTheMenu) {
  GameSession loading({.first = ScreenId::loading_screen});
  EXPECT_EQ(spoken(loading), "Loading");
  GameSession splash({.first = ScreenId::splash_screen});
  EXPECT_EQ(spoken(splash), "Quenby");
}

TEST(SpokenScreen, TellsTheSettingsPanelOpenUntilItIsClosedAgain) {
  GameSession game({.first = ScreenId::start_menu});
  // Four seconds at 60 frames per second, past the 2.75 s the corner buttons need to fade in
  // before they answer.
  game.frames(240);
  EXPECT_EQ(spoken(game), "Start menu");
  // Builds the list anew on each call, because the back button is looked for only once the panel
  // is open. The target is returned by value, so it outlives the list; a missing kind fails the
  // test and gives an empty target.
  const auto find = [&](std::string_view kind) {
    for (const FocusTarget& t : focus_targets(game.session.game().context())) {
      if (t.kind == kind) return t;
    }
    ADD_FAILURE() << "no " << kind;
    return FocusTarget{};
  };
  const FocusTarget settings = find("settings");
  game.session.tap(settings.centre.x, settings.centre.y);
  game.frames(2);
  EXPECT_EQ(spoken(game), "Settings, open") << "from the start of the slide";
  // A slide takes 0.3 s, about 18 frames: two frames after a tap it is still moving, and after 60
  // more it is over.
  game.frames(60);
  const FocusTarget back = find("back");
  game.session.tap(back.centre.x, back.centre.y);
  game.frames(2);
  EXPECT_EQ(spoken(game), "Settings, open") << "until the slide back ends";
  game.frames(60);
  EXPECT_EQ(spoken(game), "Start menu");

  // Play's press leads to the run with nothing said of the panel on the way.
  const FocusTarget play = find("play");
  game.session.tap(play.centre.x, play.centre.y);
  // The bound keeps a play button that never acts from hanging the test; the check after the loop
  // then fails.
  for (int frame = 0; frame < 120 && game.session.screen() == ScreenId::start_menu; ++frame) {
    game.frames(1);
    // The frame just run may have changed the screen, so the screen is tested again before the
    // menu's words are expected.
    if (game.session.screen() == ScreenId::start_menu) {
      EXPECT_EQ(spoken(game), "Start menu") << "frame " << frame;
    }
  }
  EXPECT_EQ(spoken(game), "Playing");
}

TEST(SpokenScreen, GameOverSaysTheBannerTheScreenDrawsThenThePoints) {
  struct Case {
    double points;
    double best;
    const char* said;
  };
  // The rows cover the singular for 1 point, a tie at 0 that is no new best, and the comma, which
  // is left out after a banner ending in its own mark.
  const Case cases[] = {
      {12, 5, "Game over. NEW HIGHSCORE! 12 points"},
      {1, 0, "Game over. NEW HIGHSCORE! 1 point"},
      {8, 20, "Game over. GETTING BETTER, 8 points"},
      {1, 5, "Game over. NOT THE BEST, 1 point"},
      {0, 0, "Game over. TRIGGER HAPPY? 0 points"},
      {250, 300, "Game over. YOU'RE A LEGEND, 250 points"},
  };
  for (const Case& c : cases) {
    GameSession game({.first = ScreenId::gameover});
    game.game_state.points = c.points;
    game.game_state.best_score = c.best;
    EXPECT_EQ(spoken(game), c.said);
  }
}

TEST(SpokenScreen, TheRunIsItsPointsAndTheColourOfTheSparksCircuit) {
  // A bare state is enough here, as spoken_run needs neither a session nor a screen.
  GameState state;
  EXPECT_EQ(spoken_run(state), "0 points") << "no circuit caught yet";
  state.points = 1;
  state.current_color = 1;
  EXPECT_EQ(spoken_run(state), "1 point, blue circuit");
  state.points = 7;
  state.current_color = 8;
  EXPECT_EQ(spoken_run(state), "7 points, yellow circuit");
}

}  // namespace
}  // namespace zintra::test
