// The chain of screens as the real zintra-headless program runs it, the splash logo's exit, and
// the music rule wherever it applies.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/asset_names.h"
#include "content/game_state.h"
#include "screens/studio_logo.h"
#include "tests/support/game_session.h"
#include "tests/support/headless_tool.h"

namespace zintra::test {
namespace {

TEST(ScreenFlow, EveryTransitionHappensOnItsFrame) {
  struct Shown {
    const char* screen;
    std::uint64_t frame;
  };
  const struct {
    const char* name;
    const char* script;
    std::vector<Shown> dumps;
  } cases[] = {
      {"loading counts 200 frames at 60 fps",
       "frames 199\ndump\nframes 1\ndump\n",
       {{"loading_screen", 199}, {"splash_screen", 200}}},
      {"loading counts frames, not time, at 30 fps",
       "frames 199 33333\ndump\nframes 1 33333\ndump\n",
       {{"loading_screen", 199}, {"splash_screen", 200}}},
      // Entered at the end of frame 1; 300 units are 300 frames at 60 fps ...
      {"splash at 60 fps",
       "goto splash_screen\nframes 1\nframes 299\ndump\nframes 1\ndump\n",
       {{"splash_screen", 300}, {"start_menu", 301}}},
      // ... and at 30 fps 150 frames make 299.997 units: the change waits for the 151st.
      {"splash at 30 fps",
       "goto splash_screen\nframes 1 33333\nframes 150 33333\ndump\nframes 1 33333\ndump\n",
       {{"splash_screen", 151}, {"start_menu", 152}}},
      // Released in frame 3; the second release in frame 15 neither delays nor repeats.
      {"play, released twice",
       "goto start_menu\nframes 1\ntap_entity play\nframes 12\ntap_entity play\nframes 28\n"
       "dump\nframes 1\ndump\nframes 60\ndump\n",
       {{"start_menu", 41}, {"game", 42}, {"game", 102}}},
      {"retry",
       "goto gameover\nframes 1\ntap_entity retry\nframes 20\ndump\nframes 1\ndump\n",
       {{"gameover", 21}, {"game", 22}}},
      {"home",
       "goto gameover\nframes 1\ntap_entity back_gameover\nframes 20\ndump\nframes 1\ndump\n",
       {{"gameover", 21}, {"start_menu", 22}}},
      // Home released in frame 9 would act in frame 28; the game has started by then.
      {"retry, then home",
       "goto gameover\nframes 1\ntap_entity retry\nframes 6\ntap_entity back_gameover\n"
       "frames 14\ndump\nframes 1\ndump\nframes 60\ndump\n",
       {{"gameover", 21}, {"game", 22}, {"game", 82}}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const ToolRun run = run_headless_tool(row.script);
    ASSERT_EQ(run.exit_status, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), row.dumps.size());
    for (std::size_t i = 0; i < row.dumps.size(); ++i) {
      EXPECT_EQ(run.lines[i]["screen"], row.dumps[i].screen) << "dump " << i;
      EXPECT_EQ(run.lines[i]["frame"], row.dumps[i].frame) << "dump " << i;
    }
  }
}

TEST(ScreenFlow, TheLogoGlidesOutWithoutOvershootAt60Fps) {
  GameSession game({.first = ScreenId::splash_screen});
  StudioLogo& logo = *game.first<StudioLogo>();
  while (logo.logo_timer < 240)
    game.frames(1);
  ASSERT_EQ(logo.x, 360);  // the slide-in has settled
  double last = logo.x;
  for (int frame = 1; frame <= 59; ++frame) {
    game.frames(1);
    ASSERT_EQ(game.session.screen(), ScreenId::splash_screen);
    EXPECT_LE(logo.x, last) << frame;
    EXPECT_GE(logo.x, -640) << frame;
    if (frame == 10) {
      EXPECT_NEAR(logo.x, -463, 2);
    }
    last = logo.x;
  }
  EXPECT_NEAR(logo.x, -640, 0.1);
}

TEST(ScreenFlow, TheSplashSignsInFromTheFrameAfterItsFourthSecond) {
  // iOS asks on the first sign-in step whatever the status, and only once.
  GameSession game({.os = PlatformKind::ios, .first = ScreenId::splash_screen});
  const StudioLogo& logo = *game.first<StudioLogo>();
  int frames_to_sign_in = 0;
  while (game.take_calls("services_sign_in").empty()) {
    ASSERT_LT(++frames_to_sign_in, 400);
    game.frames(1);
  }
  EXPECT_EQ(frames_to_sign_in, 241);
  EXPECT_EQ(logo.ios_social_called, 1);
  game.frames(70);
  EXPECT_EQ(game.session.screen(), ScreenId::start_menu);
  EXPECT_TRUE(game.take_calls("services_sign_in").empty());
}

// Each place the music rule runs, with the stored sound setting and whether the music is
// already playing.
TEST(ScreenFlow, TheMusicRuleStartsTheMusicOnlyWhenSoundIsOnAndItIsSilent) {
  using Action = void (*)(GameSession&);
  const Action enter_start_menu = [](GameSession& g) {
    g.session.runtime().context().go_to(ScreenId::start_menu);
    g.frames(1);
  };
  const Action release_play = [](GameSession& g) {
    g.release_on(g.button("play"));
    g.frames(1);
  };
  const Action start_game = [](GameSession& g) {
    g.session.runtime().context().go_to(ScreenId::game);
    g.frames(1);
  };
  const struct {
    const char* place;
    Action action;
    const char* stored_sound;
    bool playing;
    bool starts;
  } cases[] = {
      {"start menu", enter_start_menu, nullptr, false, true},
      {"start menu", enter_start_menu, "1", true, false},
      {"start menu", enter_start_menu, "0", false, false},
      {"play release", release_play, "1", false, true},
      {"play release", release_play, "1", true, false},
      {"play release", release_play, "0", false, false},
      {"game start", start_game, "1", false, true},
      {"game start", start_game, "1", true, false},
      {"game start", start_game, "0", false, false},
  };
  const SoundId music = sound_id(Sound::music);
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.place) + " sound " + (row.stored_sound ? row.stored_sound : "-") +
                 (row.playing ? " playing" : " silent"));
    MemoryStorage storage;
    if (row.stored_sound)
      storage.files["saves.ini"] = std::string("[saves]\nsound = ") + row.stored_sound + "\n";
    GameSession game({.first = ScreenId::start_menu}, &storage);
    game.session.device().audio.stop_all();
    if (row.playing) game.session.device().audio.play(music, true, 10);
    static_cast<void>(game.take_calls());
    row.action(game);
    std::vector<nlohmann::json> sounds;
    for (nlohmann::json& call : game.take_calls()) {
      if (call["call"] == "sound_play" || call["call"] == "sound_gain") sounds.push_back(call);
    }
    std::vector<nlohmann::json> expected;
    if (row.starts) {
      expected.push_back({{"call", "sound_play"}, {"args", {"music", 1, 10}}});
      expected.push_back({{"call", "sound_gain"}, {"args", {"music", 0.75, 0}}});
    }
    // The play button's own sound comes after the rule, and only with sound on.
    if (row.action == release_play && row.stored_sound[0] == '1') {
      expected.push_back({{"call", "sound_play"}, {"args", {"forward", 0, 10}}});
    }
    EXPECT_EQ(sounds, expected);
  }
}

}  // namespace
}  // namespace zintra::test
