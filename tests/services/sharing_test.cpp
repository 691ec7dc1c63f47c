/*
 * Presses the share and rate buttons in headless sessions and compares the recorded calls with
 * texts and addresses built from the deployment settings. The helpers at the top build the
 * expected strings, and share_with plays the press and returns the service calls it caused. Both
 * the arguments and the order of calls are checked, because Facebook reports to analytics before
 * it shares and Twitter after. The shared score comes from the stored best, so most visits start
 * from a prepared settings file.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "services/sharing.h"
#include "tests/services/service_calls.h"

namespace zintra::test {
namespace {

// Releases a share button in the visit's first frame and lets its press timer run out.
std::vector<nlohmann::json> share_with(std::string_view button, GameOverVisit& visit) {
  // A new best is reported to analytics in this first frame. Running it and discarding its calls
  // keeps that event out of the returned list.
  visit.game.frames(1);
  (void)visit.game.take_calls();
  visit.game.release_on(visit.game.button(button));
  // The visit ends at frame 26, before the one-second timer of the game-over screen can add status
  // queries or score posts to the result.
  visit.game.frames(25);
  return service_calls(visit.game);
}

// Plain text with real spaces and a bare ampersand, as the dialog and the web share receive it.
// The tweet address needs the encoded form instead.
std::string facebook_description(const std::string& score) {
  const Deployment& d = shipped_deployment();
  return "My Highscore on Zintra is " + score +
         "! Think You Can Do Better? Get It Free on the App Store " + d.app_store_short_link +
         " & Google Play " + d.google_play_short_link;
}

// text_value must already be encoded, since it is appended as it stands.
std::string tweet_address(const std::string& text_value) {
  return shipped_deployment().tweet_intent_address + "?text=" + text_value;
}

// The encoded tweet after the score.
std::string tweet_tail() {
  // Spaces become + and the ampersand becomes %26, because a bare one would end the text
  // parameter. The short links are inserted just as the settings hold them.
  const Deployment& d = shipped_deployment();
  return "!+Get+It+Free+On+The+App+Store+" + d.app_store_short_link + "+%26+Google+Play+" +
         d.google_play_short_link;
}

TEST(ShareAndRate, FacebookReportsThenOpensTheFeedDialogWithTheNewBest) {
  const Deployment& d = shipped_deployment();
  // json::array keeps this a list of pairs in a fixed order. A plain brace list of string-led
  // pairs would turn into a JSON object, losing the order and the numeric indexes used further
  // down.
  const nlohmann::json fields = nlohmann::json::array({
      {"picture", d.share_picture_address},
      {"link", d.share_link_address},
      {"name", "Zintra"},
      {"caption", "Quenby"},
      {"description", facebook_description("12")},
  });
  for (const PlatformKind os : {PlatformKind::android, PlatformKind::ios}) {
    SCOPED_TRACE(static_cast<int>(os));
    GameOverVisit visit(os, 12, 5, saves_holding("5"));
    const auto calls = share_with("fb", visit);
    // Asserting the names first also guards the indexing below, since reading calls[1] from a
    // shorter vector would be undefined.
    ASSERT_EQ(names_of(calls), (std::vector<std::string>{"analytics_event", "facebook_dialog"}));
    EXPECT_EQ(calls[0]["args"], nlohmann::json::array({"Facebook", "1"}));
    EXPECT_EQ(calls[1]["args"], nlohmann::json::array({"feed", fields}));
  }
}

TEST(ShareAndRate, TwitterOpensTheTweetIntentThenReports) {
  const std::string tail = tweet_tail();
  // Android's tweet tags the game with %23, the encoded form of #, which would otherwise start the
  // address's fragment. The iOS text has the bare name.
  const struct {
    PlatformKind os;
    std::string text_value;
  } cases[] = {
      {PlatformKind::android, "My+Highscore+on+%23Zintra+Is+12" + tail},
      {PlatformKind::ios, "My+Highscore+on+Zintra+Is+12" + tail},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.text_value);
    GameOverVisit visit(row.os, 12, 5, saves_holding("5"));
    const auto calls = share_with("twitter", visit);
    ASSERT_EQ(names_of(calls), (std::vector<std::string>{"open_url", "analytics_event"}));
    EXPECT_EQ(calls[0]["args"], nlohmann::json::array({tweet_address(row.text_value)}));
    EXPECT_EQ(calls[1]["args"], nlohmann::json::array({"Twitter", "1"}));
  }
}

TEST(ShareAndRate, TheSharedScoreIsTheStoredBestInPlainDigits) {
  // In the hand-edited rows points and best_score are both 0, so there is no new best to replace
  // the stored text. The shared number then shows how that text is read: 7.75 loses its fraction
  // and -3 is raised to 0.
  const struct {
    const char* name;
    double points;
    double best_score;
    const char* stored;  // nullptr: no settings file yet
    const char* shared;
  } cases[] = {
      {"nothing stored yet", 0, 0, nullptr, "0"},
      {"a stored best of 0", 0, 0, "0", "0"},
      {"a run below the best", 3, 40, "40", "40"},
      {"a large new best, without grouping", 1234567, 40, "40", "1234567"},
      {"a hand-edited fraction", 0, 0, "7.75", "7"},
      {"a hand-edited negative", 0, 0, "-3", "0"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    GameOverVisit facebook(PlatformKind::android, row.points, row.best_score,
                           row.stored ? saves_holding(row.stored) : MemoryStorage{});
    const auto dialog = share_with("fb", facebook);
    ASSERT_EQ(dialog.size(), 2U);
    // The path runs through the second call, its field list, the fifth pair (description) and that
    // pair's value.
    EXPECT_EQ(dialog[1]["args"][1][4][1], facebook_description(row.shared));

    GameOverVisit twitter(PlatformKind::ios, row.points, row.best_score,
                          row.stored ? saves_holding(row.stored) : MemoryStorage{});
    const auto opened = share_with("twitter", twitter);
    ASSERT_EQ(opened.size(), 2U);
    const std::string address = opened[0]["args"][0];
    // The text after the score marks where the number ends. Without it, an expected 7 would also
    // accept an address that went on with 7.75.
    const std::string start = "My+Highscore+on+Zintra+Is+" + std::string(row.shared) + "!+Get+";
    EXPECT_TRUE(address.starts_with(tweet_address(start))) << address;
  }
}

TEST(ShareAndRate, TheBrowserSharesThroughWebPagesInThePhonesOrder) {
  const Deployment& d = shipped_deployment();
  // The platform is still desktop; shares_on_web is what makes the buttons share, as the plain
  // desktop test further down expects no service calls.
  const GameOptions browser{.os = PlatformKind::desktop, .shares_on_web = true};

  GameOverVisit facebook(browser, 12, 5, saves_holding("5"));
  auto calls = share_with("fb", facebook);
  ASSERT_EQ(names_of(calls), (std::vector<std::string>{"analytics_event", "web_share"}));
  EXPECT_EQ(calls[0]["args"], nlohmann::json::array({"Facebook", "1"}));
  // The link appears twice: bare as its own argument, and encoded inside the page address, where
  // it is the value of the u parameter.
  EXPECT_EQ(calls[1]["args"],
            nlohmann::json::array(
                {facebook_description("12"), d.share_link_address,
                 d.facebook_share_address + "?u=" + encode_component(d.share_link_address)}));

  // The tweet names the game as iOS's does: a browser has no app to tag for.
  GameOverVisit twitter(browser, 12, 5, saves_holding("5"));
  calls = share_with("twitter", twitter);
  ASSERT_EQ(names_of(calls), (std::vector<std::string>{"web_share", "analytics_event"}));
  const std::string text = "My Highscore on Zintra Is 12! Get It Free On The App Store " +
                           d.app_store_short_link + " & Google Play " + d.google_play_short_link;
  // The same tweet is passed in two forms, readable text first and the encoded intent address
  // last.
  EXPECT_EQ(calls[0]["args"],
            nlohmann::json::array(
                {text, "", tweet_address("My+Highscore+on+Zintra+Is+12" + tweet_tail())}));
  EXPECT_EQ(calls[1]["args"], nlohmann::json::array({"Twitter", "1"}));
}

TEST(ShareAndRate, ALinkTravelsWholeInsideTheShareQuery) {
  // Characters with a meaning in a query are escaped, so the & in the second link cannot end the
  // parameter early. An existing escape is escaped again: %25 becomes %2525, which decodes once to
  // the original. Letters, digits and ~ - _ . stay as they are.
  const struct {
    const char* link;
    const char* encoded;
  } cases[] = {
      {"https://www.example.com/", "https%3A%2F%2Fwww.example.com%2F"},
      {"https://x.example/a?b=c&d=e#f", "https%3A%2F%2Fx.example%2Fa%3Fb%3Dc%26d%3De%23f"},
      {"https://x.example/50%25+off", "https%3A%2F%2Fx.example%2F50%2525%2Boff"},
      {"https://x.example/~a-b_c.d", "https%3A%2F%2Fx.example%2F~a-b_c.d"},
  };
  for (const auto& row : cases)
    EXPECT_EQ(encode_component(row.link), row.encoded) << row.link;
}

TEST(ShareAndRate, DesktopSharesNothing) {
  GameOverVisit visit(PlatformKind::desktop, 12, 5);
  visit.game.frames(1);
  (void)visit.game.take_calls();
  visit.game.release_on(visit.game.button("fb"));
  visit.game.frames(1);
  visit.game.release_on(visit.game.button("twitter"));
  visit.game.frames(60);
  // Taken once and kept, because a second take would not return these calls again and both checks
  // below need them.
  const auto calls = visit.game.take_calls();
  const auto clicks = std::count_if(calls.begin(), calls.end(), [](const nlohmann::json& call) {
    // The name is tested first, so the first argument is read just for sound calls.
    return call["call"] == "sound_play" && call["args"][0] == "btn_click";
  });
  // The clicks prove that both presses reached their buttons; without them, an empty list of
  // service calls could simply mean that the presses missed.
  EXPECT_EQ(clicks, 2) << "both buttons answered";
  EXPECT_TRUE(service_calls(calls).empty());
}

TEST(ShareAndRate, TheRatePromptTargetsThePlatformsStorePage) {
  // Desktop is sent to the iOS store page.
  const struct {
    PlatformKind os;
    std::string page;
  } cases[] = {{PlatformKind::android, shipped_deployment().store_page_android},
               {PlatformKind::ios, shipped_deployment().store_page_ios},
               {PlatformKind::desktop, shipped_deployment().store_page_ios}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.page);
    GameSession game({.os = row.os, .first = ScreenId::start_menu});
    game.frames(180);  // the button has faded in
    (void)game.take_calls();
    game.release_on(game.button("rate_game"));
    // One frame is enough here, whereas the share buttons are given 25 for their press timer.
    game.frames(1);
    const auto prompts = game.take_calls("rating_prompt");
    ASSERT_EQ(prompts.size(), 1U);
    // The last argument is the page that depends on the platform; the message and the two button
    // labels are the same in all three rows.
    EXPECT_EQ(prompts[0]["args"], nlohmann::json::array({"Having fun? Leave a rating on the store!",
                                                         "Sure", "Not Now", row.page}));
  }
}

}  // namespace
}  // namespace zintra::test
