// The game-over screen: the board's words, the new best and what it stores and reports, and the
// buttons' delayed actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/asset_names.h"
#include "content/game_state.h"
#include "content/launch_point.h"
#include "services/ini_document.h"
#include "tests/support/game_session.h"

namespace zintra::test {
namespace {

// The texts the last frame drew in a font.
std::vector<std::string> texts_in(GameSession& game, Font font) {
  // The texts come back in draw order with repeats kept, so comparing them with a one-element
  // vector also proves that nothing else was drawn in that font.
  std::vector<std::string> texts;
  const HeadlessCanvas& canvas = game.session.device().canvas;
  for (const DrawCall& call : canvas.draws()) {
    if (call.kind == DrawCall::Kind::text && call.asset == font_id(font)) {
      texts.push_back(canvas.text_of(call));
    }
  }
  return texts;
}

std::vector<std::string> banner(GameSession& game) {
  return texts_in(game, Font::font_highscore);
}

// Gives no value when the text does not parse, so a comparison with an expected best fails instead
// of reading through an empty result.
std::optional<double> stored_best(MemoryStorage& storage) {
  const auto document = IniDocument::parse(storage.files["saves.ini"]);
  return document ? document->number("saves", "best_score") : std::optional<double>{};
}

// Counting also takes the events from the session, so a second call counts just those sent since
// the first. The comparison adds 1 for a match and 0 otherwise.
int highscore_events(GameSession& game) {
  int events = 0;
  for (const auto& call : game.take_calls("analytics_event"))
    events += call["args"][0] == "Highscore";
  return events;
}

// Each band is tried at its lowest and highest score, such as 6 and 10 for GETTING BETTER, so a
// limit moved by one point fails here.
TEST(Gameover, EveryScoreThatIsNoNewBestGetsTheWordOfItsBand) {
  const struct {
    double points;
    const char* word;
  } cases[] = {
      {0, "TRIGGER HAPPY?"},     {1, "NOT THE BEST"},    {5, "NOT THE BEST"},
      {6, "GETTING BETTER"},     {10, "GETTING BETTER"}, {11, "EXCELLENT"},
      {15, "EXCELLENT"},         {16, "AWESOME"},        {25, "AWESOME"},
      {26, "SCORE ON FLEEK"},    {50, "SCORE ON FLEEK"}, {51, "TERRIFIC"},
      {75, "TERRIFIC"},          {76, "GANGSTA"},        {100, "GANGSTA"},
      {101, "INSANE"},           {200, "INSANE"},        {201, "YOU'RE A LEGEND"},
      {5000, "YOU'RE A LEGEND"},
  };
  GameSession game({.first = ScreenId::gameover});
  // This lies above the highest row, 5000, so no row can turn into a new best and hide its word
  // behind the highscore banner.
  game.game_state.best_score = 10000;
  for (const auto& row : cases) {
    SCOPED_TRACE(row.points);
    // One visit serves all the rows: the word and the number must follow the points from frame to
    // frame, not be fixed on entry.
    game.game_state.points = row.points;
    game.frames(1);
    EXPECT_EQ(banner(game), std::vector<std::string>{row.word});
    // The points are a double, and std::to_string would print 5 as 5.000000 without the cast.
    EXPECT_EQ(texts_in(game, Font::font_score_gameover),
              std::vector<std::string>{std::to_string(static_cast<int>(row.points))});
  }
  EXPECT_EQ(highscore_events(game), 0);
}

TEST(Gameover, ATieWithTheBestIsNoNewBest) {
  MemoryStorage storage;
  storage.files["saves.ini"] = "[saves]\nbest_score = 7\n";
  GameSession game({.first = ScreenId::gameover}, &storage);
  // Seven points fall in the band from 6 to 10, so a tie shows that band's word, and nothing is
  // written or reported.
  game.game_state.points = 7;
  game.game_state.best_score = 7;
  game.frames(3);
  EXPECT_EQ(banner(game), std::vector<std::string>{"GETTING BETTER"});
  EXPECT_EQ(game.game_state.best_score_social, 7);
  EXPECT_EQ(storage.writes, 0);
  EXPECT_EQ(highscore_events(game), 0);
}

TEST(Gameover, ANewBestIsStoredAtOnceReadBackNextFrameAndReportedOncePerVisit) {
  // A first run of 3 with no file yet.
  MemoryStorage storage;
  GameSession game({.first = ScreenId::gameover}, &storage);
  game.game_state.points = 3;
  game.game_state.best_score = 0;
  game.frames(1);
  EXPECT_EQ(banner(game), std::vector<std::string>{"NEW HIGHSCORE!"});
  EXPECT_EQ(stored_best(storage), 3);
  // In the frame that stores the 3 this field still holds 0; the frame after shows the 3 that was
  // read back.
  EXPECT_EQ(game.game_state.best_score_social, 0);
  // Taking the events here empties the record, so the later count of 0 proves that the 121 frames
  // in between reported nothing more.
  const auto first_frame = game.take_calls("analytics_event");
  ASSERT_EQ(first_frame.size(), 1u);
  EXPECT_EQ(first_frame[0]["args"], nlohmann::json::array({"Highscore", 3}));
  game.frames(1);
  EXPECT_EQ(game.game_state.best_score_social, 3);
  game.frames(120);
  EXPECT_EQ(banner(game), std::vector<std::string>{"NEW HIGHSCORE!"});
  EXPECT_EQ(highscore_events(game), 0);
  // best_score changes only when a run starts, so a second visit is new again and reports again.
  game.session.runtime().context().go_to(ScreenId::gameover);
  // The change of screen happens at the end of the first frame, so the second is the new visit's
  // first.
  game.frames(2);
  EXPECT_EQ(highscore_events(game), 1);
}

TEST(Gameover, ButtonsActTwentyUnitsAfterTheirRelease) {
  const struct {
    const char* kind;
    const char* sound;
    bool clears_launch_point;
    ScreenId screen;     // where the action leads
    const char* action;  // or the call that shows the share
  } cases[] = {
      {"retry", "retry", true, ScreenId::game, nullptr},
      {"back_gameover", "btn_click", true, ScreenId::start_menu, nullptr},
      {"fb", "btn_click", false, ScreenId::gameover, "facebook_dialog"},
      {"twitter", "btn_click", false, ScreenId::gameover, "open_url"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.kind);
    // Shares act on phones only.
    GameSession game({.os = PlatformKind::android, .first = ScreenId::gameover});
    game.frames(1);
    game.launch_point.add(Point{100, 200});
    // Drops what entering the screen recorded, so the one sound expected below can come from the
    // release alone.
    static_cast<void>(game.take_calls());
    Entity& button = *game.session.scene().first_of_kind(row.kind);
    game.release_on(button);
    game.frames(1);
    // The launch point is cleared in the release's own frame, not when the delayed action runs.
    EXPECT_EQ(game.launch_point.empty(), row.clears_launch_point);
    std::vector<nlohmann::json> sounds = game.take_calls("sound_play");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["args"], nlohmann::json::array({row.sound, 0, 10}));
    game.frames(10);
    EXPECT_GT(button.scale_x, 1);
    // The frame that delivers the release counts as the first unit: 1 + 10 + 8 = 19, and the next
    // frame acts.
    game.frames(8);  // 19 units
    ASSERT_EQ(game.session.screen(), ScreenId::gameover);
    if (row.action) {
      EXPECT_TRUE(game.take_calls(row.action).empty());
    }
    game.frames(1);
    EXPECT_EQ(game.session.screen(), row.screen);
    // Retry and home have left the screen that owns the button, so only the share rows, which stay
    // on it, may read the button again.
    if (!row.action) continue;
    EXPECT_EQ(game.take_calls(row.action).size(), 1u);
    // A share leaves the button ready for the next one.
    game.frames(60);
    EXPECT_EQ(button.scale_x, 1);
    EXPECT_TRUE(game.take_calls(row.action).empty());
    game.release_on(button);
    game.frames(20);
    EXPECT_EQ(game.take_calls(row.action).size(), 1u);
  }
}

TEST(Gameover, RetryReleasedTwiceChangesScreenOnceAndBouncesAndSoundsTwice) {
  GameSession game({.first = ScreenId::gameover});
  game.frames(1);
  Button& retry = game.button("retry");
  game.release_on(retry);
  game.frames(8);
  ASSERT_GT(retry.scale_x, 1);
  game.release_on(retry);
  // The second release starts the bounce afresh from scale 1, but it does not restart the delay;
  // otherwise the screen would change at unit 28 instead of 20.
  game.frames(1);  // 9 units after the first
  EXPECT_EQ(retry.scale_x, 1);
  game.frames(1);
  EXPECT_GT(retry.scale_x, 1);
  EXPECT_EQ(game.take_calls("sound_play").size(), 2u);
  game.frames(9);  // 19 units after the first
  ASSERT_EQ(game.session.screen(), ScreenId::gameover);
  game.frames(1);
  EXPECT_EQ(game.session.screen(), ScreenId::game);
}

TEST(Gameover, BottomButtonsFollowTheViewsEdgesAndRetryStaysPut) {
  // A tall phone shows a 591 wide strip at left 64.5.
  GameSession game({.display = {1080, 2340}, .first = ScreenId::gameover});
  game.frames(2);
  // The strip runs from 64.5 to 655.5. Home stands 75 inside its left edge (139.5), twitter 75
  // inside the right (580.5) and fb 250 inside the right (405.5); 1205 is 75 above the bottom at
  // 1280.
  const struct {
    const char* kind;
    double x, y;
  } cases[] = {{"back_gameover", 139.5, 1205},
               {"fb", 405.5, 1205},
               {"twitter", 580.5, 1205},
               {"retry", 360, 790}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.kind);
    const Entity& entity = *game.session.scene().first_of_kind(row.kind);
    EXPECT_EQ(entity.x, row.x);
    EXPECT_EQ(entity.y, row.y);
  }
}

}  // namespace
}  // namespace zintra::test
