// The start menu: fade-ins that gate the buttons, the settings panel's slides, and the sound
// toggle.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/asset_names.h"
#include "content/game_state.h"
#include "services/ini_document.h"
#include "tests/support/game_session.h"

namespace zintra::test {
namespace {

// Anchors in the 720 x 1280 view of the default window.
constexpr double settings_x = 75, rate_x = 495, leaderboard_x = 645, bottom_row_y = 1205;

class StartMenu : public ::testing::Test {
 protected:
  StartMenu() : game({.first = ScreenId::start_menu}) {}

  // Until the corner buttons have faded in and answer: 2.75 s.
  void fade_in() {
    while (settings().alpha != 1)
      game.frames(1);
  }

  // A press or release over the entity, delivered in the next frame. The entity must still be
  // under the pointer once that frame's tweens have moved it.
  void pointer(Entity& entity, bool press) {
    const Point at{entity.x, entity.y};
    press ? game.press_world(at.x, at.y) : game.release_world(at.x, at.y);
    game.frames(1);
    ASSERT_TRUE(game.session.runtime().context().collision.contains(entity, at))
        << entity.kind() << " slid away from the pointer";
  }

  Button& play() { return game.button("play"); }
  Button& settings() { return game.button("settings"); }
  Button& leaderboard() { return game.button("leaderboard"); }
  Button& rate() { return game.button("rate_game"); }
  Button& sound() { return game.button("sound"); }
  Button& back() { return game.button("back"); }

  // Runs frames until the play button is at rest again, at most a second.
  void run_until_closed() {
    for (int i = 0; i < 60 && play().x != 360; ++i)
      game.frames(1);
    ASSERT_EQ(play().x, 360);
  }

  void expect_closed_on_anchors() {
    EXPECT_EQ(settings().x, settings_x);
    EXPECT_EQ(leaderboard().x, leaderboard_x);
    EXPECT_EQ(rate().x, rate_x);
    EXPECT_EQ(settings().y, bottom_row_y);
    EXPECT_EQ(rate().y, bottom_row_y);
  }

  GameSession game;
};

TEST_F(StartMenu, PlayReleasedBeforeItFadesInStartsTheRunAndTheFadeInTakesOver) {
  game.frames(50);
  ASSERT_EQ(play().alpha, 0);
  pointer(play(), false);  // frame 51
  while (play().alpha == 0)
    game.frames(1);
  // The delayed fade-in replaced the bounce: it starts from 0 and the scale stays put.
  const double held = play().scale_x;
  EXPECT_GT(held, 1);
  EXPECT_LT(play().alpha, 0.1);
  game.frames(20);
  EXPECT_EQ(play().scale_x, held);
  EXPECT_EQ(play().scale_y, held);
  EXPECT_GT(play().alpha, 0.4);
  game.frames(9);  // frame 89
  EXPECT_EQ(game.session.screen(), ScreenId::start_menu);
  game.frames(1);  // 40 units after the release
  EXPECT_EQ(game.session.screen(), ScreenId::game);
}

TEST(StartMenuFadeIn, CornerButtonsAnswerOnlyOnceFullyFadedIn) {
  const struct {
    const char* kind;
    bool press;        // settings answers to presses, the others to releases
    const char* call;  // what shows that it answered
  } cases[] = {{"settings", true, "sound_play"},
               {"leaderboard", false, "services_sign_in"},
               {"rate_game", false, "rating_prompt"}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.kind);
    GameSession game({.first = ScreenId::start_menu});
    static_cast<void>(game.take_calls());
    Entity& button = *game.session.scene().first_of_kind(row.kind);
    int frame = 0;
    for (bool answered = false; !answered && frame < 200; ++frame) {
      row.press ? game.press_world(button.x, button.y) : game.release_world(button.x, button.y);
      game.frames(1);
      answered = !game.take_calls(row.call).empty();
      EXPECT_EQ(answered, button.alpha == 1) << "frame " << frame + 1 << " alpha " << button.alpha;
    }
    // 2 s of delay and 0.75 s of fade at 60 frames per second.
    EXPECT_NEAR(frame, 165, 1);
  }
}

TEST_F(StartMenu, RateAnswersOnlyAtItsAnchorWhileLeaderboardAnswersAnywhere) {
  fade_in();
  pointer(settings(), true);
  // Nine frames into the 0.3 s slide the buttons turn at their overshoot, so a pointer lands.
  game.frames(8);
  static_cast<void>(game.take_calls());
  pointer(rate(), false);
  EXPECT_TRUE(game.take_calls("rating_prompt").empty()) << "sliding out";
  pointer(leaderboard(), false);
  EXPECT_EQ(game.take_calls("services_sign_in").size(), 1u) << "sliding out";
  game.frames(30);
  pointer(rate(), false);
  EXPECT_TRUE(game.take_calls("rating_prompt").empty()) << "panel open";
  pointer(back(), true);
  game.frames(8);
  pointer(rate(), false);
  EXPECT_TRUE(game.take_calls("rating_prompt").empty()) << "sliding back";
  run_until_closed();
  pointer(rate(), false);
  EXPECT_EQ(game.take_calls("rating_prompt").size(), 1u) << "closed";
}

TEST_F(StartMenu, OpeningWhileClosingSlidesOnFromWhereEverythingStands) {
  fade_in();
  pointer(settings(), true);
  game.frames(30);
  pointer(back(), true);
  game.frames(8);
  pointer(settings(), true);
  const double play_at = play().x, settings_at = settings().x, leaderboard_at = leaderboard().x,
               rate_at = rate().x;
  game.frames(30);
  EXPECT_EQ(play().x, play_at + 500);
  EXPECT_EQ(settings().x, settings_at + 900);
  EXPECT_EQ(leaderboard().x, leaderboard_at + 900);
  EXPECT_EQ(rate().x, rate_at + 900);
  EXPECT_EQ(sound().x, 224);
  EXPECT_EQ(back().x, 360);
  // The relative slides back would leave the buttons short of their anchors; they snap there
  // in the frame the play button comes to rest.
  pointer(back(), true);
  run_until_closed();
  expect_closed_on_anchors();
  EXPECT_EQ(sound().x, -320);
  EXPECT_EQ(back().x, -320);
  EXPECT_EQ(settings().scale_x, 1);
  EXPECT_EQ(back().scale_x, 1);
}

TEST_F(StartMenu, ClosingWhileOpeningSnapsTheButtonsOntoTheirAnchors) {
  fade_in();
  pointer(settings(), true);
  game.frames(8);
  pointer(back(), true);
  const double settings_at = settings().x;
  ASSERT_NE(settings_at - 900, settings_x);
  run_until_closed();
  expect_closed_on_anchors();
}

// The audio calls since the last take.
std::vector<nlohmann::json> sound_calls(GameSession& game) {
  std::vector<nlohmann::json> sounds;
  for (nlohmann::json& call : game.take_calls()) {
    if (call["call"].get<std::string>().starts_with("sound_")) sounds.push_back(call);
  }
  return sounds;
}

bool stored_sound_is(MemoryStorage& storage, double value) {
  const auto document = IniDocument::parse(storage.files["saves.ini"]);
  return document && document->number("saves", "sound") == value;
}

TEST(StartMenuSound, TheToggleSwitchesAllSoundAndIsRemembered) {
  MemoryStorage storage;
  {
    GameSession game({.first = ScreenId::start_menu}, &storage);
    Button& toggle = game.button("sound");
    static_cast<void>(game.take_calls());
    game.release_on(toggle);
    game.frames(1);
    EXPECT_EQ(game.game_state.sound_ok, 0);
    EXPECT_EQ(toggle.sprite, Sprite::sound_off);
    EXPECT_TRUE(stored_sound_is(storage, 0));
    const std::vector<nlohmann::json> stop = {
        {{"call", "sound_stop_all"}, {"args", nlohmann::json::array()}}};
    EXPECT_EQ(sound_calls(game), stop);

    // Silent buttons; the setting survives a new visit of the menu.
    game.frames(170);
    game.press_world(game.button("settings").x, game.button("settings").y);
    game.frames(30);
    game.press_world(game.button("back").x, game.button("back").y);
    game.frames(30);
    game.release_on(game.button("play"));
    game.frames(45);
    ASSERT_EQ(game.session.screen(), ScreenId::game);
    game.session.runtime().context().go_to(ScreenId::start_menu);
    game.frames(1);
    EXPECT_EQ(game.game_state.sound_ok, 0);
    EXPECT_EQ(game.button("sound").sprite, Sprite::sound_off);
    EXPECT_TRUE(sound_calls(game).empty());

    // On again: the music starts afresh, without the rule's gain.
    game.release_on(game.button("sound"));
    game.frames(1);
    const std::vector<nlohmann::json> restart = {
        {{"call", "sound_play"}, {"args", {"music", 1, 10}}}};
    EXPECT_EQ(sound_calls(game), restart);
    EXPECT_TRUE(stored_sound_is(storage, 1));
    game.release_on(game.button("sound"));
    game.frames(1);
  }
  // A relaunch reads the stored 0 and plays nothing.
  GameSession relaunched({.first = ScreenId::start_menu}, &storage);
  EXPECT_EQ(relaunched.game_state.sound_ok, 0);
  EXPECT_TRUE(sound_calls(relaunched).empty());
}

TEST(StartMenuLayout, CornerControlsFollowTheViewsEdges) {
  // A 3:4 tablet shows the world's middle 960 rows: top 160, bottom 1120.
  GameSession game({.display = {1536, 2048}, .first = ScreenId::start_menu});
  game.frames(2);
  const struct {
    const char* kind;
    double x, y;
  } cases[] = {{"settings", 75, 1045}, {"leaderboard", 645, 1045}, {"rate_game", 495, 1045},
               {"info", 685, 195},     {"back", -320, 1045},       {"play", 360, 700},
               {"title", 360, 330},    {"sound", -320, 640}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.kind);
    const Entity& entity = *game.session.scene().first_of_kind(row.kind);
    EXPECT_EQ(entity.x, row.x);
    EXPECT_EQ(entity.y, row.y);
  }
}

}  // namespace
}  // namespace zintra::test
