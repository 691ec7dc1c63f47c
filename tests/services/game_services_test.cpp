/*
 * Plays headless game sessions frame by frame and checks the calls they record for sign-in,
 * leaderboards, score posting and analytics. A test builds a session on a chosen platform and
 * screen, may set the signed-in state of its services, runs a number of frames and then takes the
 * recorded calls. A take covers what happened since the take before it, so the order of takes and
 * frames matters. Time is counted in frames, 60 to the second, which is why the posting tests run
 * 59 frames and then 1.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/services/service_calls.h"

namespace zintra::test {
namespace {

// A name that was not called gives 0, which the zero entries of the splash table rely on.
long count_of(const std::vector<std::string>& names, std::string_view name) {
  return std::count(names.begin(), names.end(), name);
}

TEST(GameServicesSignIn, TheSplashAsksOncePerLaunchWhereThePlatformWantsIt) {
  // The counts are totals for the run. Android queries the status first and requests a sign-in if
  // the player is out. iOS requests without querying, so even its signed-in row expects 1 request
  // and 0 queries.
  const struct {
    const char* name;
    PlatformKind os;
    bool signed_in;
    long requests;
    long status_queries;
  } cases[] = {
      {"android signed out", PlatformKind::android, false, 1, 1},
      // Asked afresh in every frame of the splash's last second, and never told to sign in.
      {"android signed in", PlatformKind::android, true, 0, 60},
      {"ios signed out", PlatformKind::ios, false, 1, 0},
      {"ios signed in", PlatformKind::ios, true, 1, 0},
      {"desktop", PlatformKind::desktop, false, 0, 0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    GameSession game({.os = row.os, .first = ScreenId::splash_screen});
    game.session.device().services.set_signed_in(row.signed_in);
    game.frames(240);
    EXPECT_TRUE(service_calls(game).empty()) << "nothing before the splash's last second";
    game.frames(80);
    EXPECT_EQ(game.session.screen(), ScreenId::start_menu);
    const std::vector<std::string> names = names_of(service_calls(game));
    EXPECT_EQ(count_of(names, "services_sign_in"), row.requests);
    EXPECT_EQ(count_of(names, "services_status"), row.status_queries);
  }
}

TEST(GameServicesSignIn, AnAndroidPlayerWhoSignsOutDuringTheSplashIsAskedThen) {
  GameSession game({.os = PlatformKind::android, .first = ScreenId::splash_screen});
  game.session.device().services.set_signed_in(true);
  // Frame 270 lies inside the asking period wherever that starts: 60 frames of queries in a row
  // between frames 241 and 320 must begin by frame 261 and cannot end before frame 300.
  game.frames(270);
  EXPECT_TRUE(game.take_calls("services_sign_in").empty());
  game.session.device().services.set_signed_in(false);
  // Many frames of the splash may be left after the sign-out, yet one request is expected: asking
  // stops once it is made.
  game.frames(50);
  EXPECT_EQ(game.take_calls("services_sign_in").size(), 1U);
}

TEST(GameServicesLeaderboardButton, SignsInOrShowsTheLeaderboardsOnEveryPlatform) {
  for (const PlatformKind os : {PlatformKind::android, PlatformKind::ios, PlatformKind::desktop}) {
    for (const bool signed_in : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(os)) + (signed_in ? " signed in" : " out"));
      GameSession game({.os = os, .first = ScreenId::start_menu});
      game.session.device().services.set_signed_in(signed_in);
      game.frames(180);  // the button has faded in
      (void)game.take_calls();
      // Calls made while the menu faded in have been discarded, so the list below holds what the
      // press itself caused within one frame.
      game.release_on(game.button("leaderboard"));
      game.frames(1);
      // The status query comes first and its answer picks the second call. Desktop behaves the
      // same here, although its splash asks for nothing.
      const std::vector<std::string> expected = {
          "services_status", signed_in ? "services_show_leaderboards" : "services_sign_in"};
      EXPECT_EQ(names_of(service_calls(game)), expected);
    }
  }
}

TEST(GameServicesPosting, PostsTheStoredBestAboutOnceASecondWhileSignedIn) {
  const struct {
    PlatformKind os;
    std::string leaderboard;
  } cases[] = {{PlatformKind::android, shipped_deployment().leaderboard_id_android},
               {PlatformKind::ios, shipped_deployment().leaderboard_id_ios}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.leaderboard);
    // The run's 3 points stay below the best of 40, so a post carrying 3 would show that the run's
    // score was sent in place of the best.
    GameOverVisit visit(row.os, 3, 40, saves_holding("40"));
    visit.services().set_signed_in(true);
    visit.game.frames(59);
    EXPECT_TRUE(visit.game.take_calls("services_post_score").empty());
    // Posts are due in frames 60 and 120, with frames 61 to 119 and 121 to 179 silent. Taking
    // after 1 frame and again after 59 catches a post that is a single frame early or late.
    for (int second = 0; second < 2; ++second) {
      visit.game.frames(1);
      const auto posts = visit.game.take_calls("services_post_score");
      ASSERT_EQ(posts.size(), 1U);
      EXPECT_EQ(posts[0]["args"], nlohmann::json::array({row.leaderboard, 40}));
      visit.game.frames(59);
      EXPECT_TRUE(visit.game.take_calls("services_post_score").empty());
    }
  }
}

TEST(GameServicesPosting, AfterANewBestEveryPostCarriesIt) {
  GameOverVisit visit(PlatformKind::android, 12, 5, saves_holding("5"));
  visit.services().set_signed_in(true);
  // 12 beats the stored 5, so the new best must be in place before the first post at frame 60.
  // These frames end exactly on the second post, at frame 120.
  visit.game.frames(120);
  const auto posts = visit.game.take_calls("services_post_score");
  ASSERT_EQ(posts.size(), 2U);
  for (const nlohmann::json& post : posts)
    EXPECT_EQ(post["args"][1], 12);
}

TEST(GameServicesPosting, ASignInDuringTheVisitPostsOnTheNextStepAndRestartsTheSecond) {
  for (const PlatformKind os : {PlatformKind::android, PlatformKind::ios}) {
    SCOPED_TRACE(static_cast<int>(os));
    // The visit starts signed out. A run below the best also keeps the new-best analytics event
    // out of the list, which must be empty at frame 59.
    GameOverVisit visit(os, 3, 40, saves_holding("40"));
    visit.game.frames(59);
    EXPECT_TRUE(service_calls(visit.game).empty()) << "the status waits for the timer";
    visit.game.frames(41);
    const std::vector<std::string> waiting = names_of(service_calls(visit.game));
    // From frame 60 to frame 100 the timer has run out but nobody is signed in, so the status is
    // asked again in each of those 41 frames.
    EXPECT_EQ(waiting, std::vector<std::string>(41, "services_status"));

    visit.services().set_signed_in(true);
    visit.game.frames(1);
    EXPECT_EQ(visit.game.take_calls("services_post_score").size(), 1U);
    // The 41 units over the second are dropped: the next post is a full second later.
    visit.game.frames(59);
    EXPECT_TRUE(visit.game.take_calls("services_post_score").empty());
    // The sign-in posted in frame 101, so this is frame 161. Had the surplus of 101 - 60 = 41 been
    // kept, the next post would have come after 19 frames, inside the silent stretch above.
    visit.game.frames(1);
    EXPECT_EQ(visit.game.take_calls("services_post_score").size(), 1U);
  }
}

TEST(GameServicesPosting, LeavingWithinTheFirstSecondPostsNothing) {
  GameOverVisit visit(PlatformKind::android, 3, 40, saves_holding("40"));
  visit.services().set_signed_in(true);
  visit.game.frames(20);
  visit.game.release_on(visit.game.button("back_gameover"));
  // With the 20 frames before the press this makes 120, well past the first post's due time at 60,
  // so leaving is what stops it.
  visit.game.frames(100);
  EXPECT_EQ(visit.game.session.screen(), ScreenId::start_menu);
  EXPECT_TRUE(visit.game.take_calls("services_post_score").empty());
}

TEST(GameServicesPosting, DesktopNeitherPostsNorAsks) {
  GameOverVisit visit(PlatformKind::desktop, 12, 5);
  visit.services().set_signed_in(true);
  // This passes the moments at 60, 120 and 180 frames when a signed-in phone would post.
  visit.game.frames(200);
  EXPECT_EQ(names_of(service_calls(visit.game)),
            std::vector<std::string>{"analytics_event"});  // the new best's event only
}

TEST(AnalyticsService, StartsAtLaunchWithThePlatformsKey) {
  // Desktop has no key of its own here and expects the iOS one.
  const struct {
    PlatformKind os;
    std::string key;
  } cases[] = {{PlatformKind::android, shipped_deployment().analytics_key_android},
               {PlatformKind::ios, shipped_deployment().analytics_key_ios},
               {PlatformKind::desktop, shipped_deployment().analytics_key_ios}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.key);
    // The session must begin at the loading screen to record the start: one begun at the splash is
    // expected to make no analytics call in its first 240 frames.
    GameSession game({.os = row.os, .first = ScreenId::loading_screen});
    game.frames(1);
    const auto starts = game.take_calls("analytics_start");
    ASSERT_EQ(starts.size(), 1U);
    EXPECT_EQ(starts[0]["args"], nlohmann::json::array({row.key}));
  }
}

TEST(AnalyticsService, ANewBestIsReportedOnceInTheVisitsFirstFrame) {
  // The score has to be strictly higher than the best: 5 against 5 is not reported, while a first
  // run of 3 against 0 is.
  const struct {
    const char* name;
    double points;
    double best_score;
    bool reported;
  } cases[] = {
      {"a new best", 12, 5, true},
      {"a first run", 3, 0, true},
      {"a tie", 5, 5, false},
      {"below the best", 3, 5, false},
  };
  for (const PlatformKind os : {PlatformKind::android, PlatformKind::ios, PlatformKind::desktop}) {
    for (const auto& row : cases) {
      SCOPED_TRACE(std::string(row.name) + " on " + std::to_string(static_cast<int>(os)));
      GameOverVisit visit(os, row.points, row.best_score);
      visit.game.frames(1);
      const auto events = visit.game.take_calls("analytics_event");
      if (row.reported) {
        ASSERT_EQ(events.size(), 1U);
        EXPECT_EQ(events[0]["args"], nlohmann::json::array({"Highscore", row.points}));
      } else {
        EXPECT_TRUE(events.empty());
      }
      // Two more seconds on the same screen show that the comparison is not reported again.
      visit.game.frames(120);
      EXPECT_TRUE(visit.game.take_calls("analytics_event").empty()) << "once per visit";
    }
  }
}

}  // namespace
}  // namespace zintra::test
