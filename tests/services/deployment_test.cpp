/*
 * Tests parse_deployment, which turns a settings text into a Deployment or into one error message.
 * Apart from the test that loads the source asset folder, the texts are built in memory:
 * good_lines gives the twelve required settings, file_of puts them under the section header, and
 * file_with swaps the value of one. A test then changes a single thing in that good file, so a
 * refusal can be traced to it. Optional settings are added after the twelve. The order of
 * good_lines matters throughout, as the list of fields and the line numbers in the expected errors
 * follow it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/deployment.h"
#include "tools/headless/asset_folder.h"

namespace zintra::test {
namespace {

// The lines are kept in a vector of these and not in a map, because the tests need a fixed order
// and must be able to give the same key twice.
struct Line {
  std::string key;
  std::string value;
};

// A good file, one setting a line, in the shipped order.
std::vector<Line> good_lines() {
  return {
      {"leaderboard_id_android", "CgkIexampleEAIQAQ"},
      {"leaderboard_id_ios", "com.quenby.zintra.highscores"},
      {"analytics_key_android", "ZX4KQ7M2P9LR3T8VW1NB"},
      {"analytics_key_ios", "ZJ6HT2C8Q5XK9D3MF7WA"},
      {"share_picture_address", "https://www.example.com/zintra/logo.png"},
      {"share_link_address", "https://www.example.com/"},
      {"app_store_short_link", "https://apple.example.com/zintra"},
      {"google_play_short_link", "https://play.example.com/zintra"},
      {"tweet_intent_address", "https://twitter.com/intent/tweet"},
      {"facebook_share_address", "https://www.facebook.com/sharer/sharer.php"},
      {"store_page_android", "https://play.google.com/store/apps/details?id=com.quenby.zintra"},
      {"store_page_ios", "https://apps.apple.com/app/zintra/id000000000"},
  };
}

// The text in before goes ahead of the section header, which is how a setting outside the section
// is made. An empty list of lines gives the header alone.
std::string file_of(const std::vector<Line>& lines, const std::string& before = "") {
  std::string text = before + "[deployment]\n";
  for (const Line& line : lines)
    text += line.key + " = " + line.value + "\n";
  return text;
}

// The good file with one setting's value replaced.
std::string file_with(const std::string& key, const std::string& value) {
  // A key that is not among the twelve replaces nothing and returns the good file unchanged, so a
  // misspelt key in a table of accepted values would pass without testing its value. The optional
  // settings must be appended instead.
  std::vector<Line> lines = good_lines();
  for (Line& line : lines) {
    if (line.key == key) line.value = value;
  }
  return file_of(lines);
}

TEST(DeploymentFile, TheShippedFileLoads) {
  const Result<GameFiles> loaded = load_asset_folder(source_asset_dir());
  // The assertion stops the test here on a failed load, since the next line reads through the
  // result.
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(loaded->deployment.tweet_intent_address, "https://twitter.com/intent/tweet");
}

TEST(DeploymentFile, ReadsEverySettingIntoItsField) {
  // This wraps the good settings in what an editor may leave behind: a byte order mark, CRLF line
  // ends, both comment signs, a blank line and spaces around the header. The header that file_of
  // writes is cut off by its length, because a second [deployment] would be refused.
  const std::string text =
      "\xEF\xBB\xBF# made by hand\r\n"
      "; another comment\r\n"
      "\r\n"
      "  [deployment]  \r\n" +
      file_of(good_lines()).substr(std::string("[deployment]\n").size());
  const Result<Deployment> result = parse_deployment(text);
  ASSERT_TRUE(result) << result.error();
  const Deployment& d = *result;
  const std::vector<Line> lines = good_lines();
  // These pointers stand in the order of good_lines and are matched to it by index, so both lists
  // must keep the same length and order. As the twelve values all differ, two settings read into
  // each other's fields would show.
  const std::vector<const std::string*> fields = {
      &d.leaderboard_id_android, &d.leaderboard_id_ios,     &d.analytics_key_android,
      &d.analytics_key_ios,      &d.share_picture_address,  &d.share_link_address,
      &d.app_store_short_link,   &d.google_play_short_link, &d.tweet_intent_address,
      &d.facebook_share_address, &d.store_page_android,     &d.store_page_ios};
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(*fields[i], lines[i].value) << lines[i].key;
}

TEST(DeploymentFile, AcceptsEveryFormTheSettingsAllow) {
  // The rows sit near the edges of what is allowed: an id of one letter, a name of just three
  // parts, a key of digits alone, an address that is only a host, and a port, query or fragment
  // where the setting permits them.
  const struct {
    const char* key;
    const char* value;
  } cases[] = {
      {"leaderboard_id_android", "a"},
      {"leaderboard_id_android", "Cgk-IQ_7"},
      {"leaderboard_id_ios", "a.b.c"},
      {"leaderboard_id_ios", "com.quenby-games.zintra_2.best"},
      {"analytics_key_ios", "00000000000000000000"},
      {"share_link_address", "https://example.com"},
      {"share_picture_address", "https://cdn.example.com:8443/a/logo.png?v=2#x"},
      {"app_store_short_link", "https://apple.example.com/z/in/tra"},
      {"store_page_ios", "https://apps.apple.com/app/id1?mt=8&l=en"},
      {"tweet_intent_address", "https://x.example.com/intent/tweet"},
      {"facebook_share_address", "https://share.example.com"},
  };
  for (const auto& row : cases) {
    // The rest of the file stays good, so a refusal can only be due to the value in this row.
    const Result<Deployment> result = parse_deployment(file_with(row.key, row.value));
    EXPECT_TRUE(result) << row.key << " = " << row.value << ": " << result.error();
  }
}

TEST(DeploymentFile, RefusesABadValueNamingTheSetting) {
  // Each row breaks the rule its message names. For the 20-character key that means 19 characters,
  // 21, lower case and a hyphen; for the short links, a query, a fragment, a plus sign, a percent
  // escape and a lacking scheme. The first row spells out its whole message, while many later ones
  // give just enough to tell the setting and the rule.
  const struct {
    const char* key;
    const char* value;
    const char* error;
  } cases[] = {
      {"analytics_key_ios", "ZJ6HT2C8Q5XK9D3MF7W",
       "deployment setting analytics_key_ios: must be 20 upper-case letters or digits"},
      {"analytics_key_ios", "ZJ6HT2C8Q5XK9D3MF7WAB", "analytics_key_ios: must be 20"},
      {"analytics_key_android", "zx4kq7m2p9lr3t8vw1nb", "analytics_key_android: must be 20"},
      {"analytics_key_android", "ZX4KQ7M2P9LR3T8VW1N-", "analytics_key_android: must be 20"},
      // Comments take whole lines: a trailing one is part of the value.
      {"analytics_key_ios", "ZJ6HT2C8Q5XK9D3MF7WA # ios", "analytics_key_ios: must be 20"},
      {"leaderboard_id_android", "", "leaderboard_id_android: must be letters"},
      {"leaderboard_id_android", "Cgk/IQ", "leaderboard_id_android: must be letters"},
      {"leaderboard_id_ios", "com.quenby", "leaderboard_id_ios: must be a reverse-domain name"},
      {"leaderboard_id_ios", "com..zintra.best", "leaderboard_id_ios: must be a reverse-domain"},
      {"leaderboard_id_ios", "com.quenby.zintra.", "leaderboard_id_ios: must be a reverse-domain"},
      {"leaderboard_id_ios", "com.quenby.zin tra", "leaderboard_id_ios: must be a reverse-domain"},
      {"share_picture_address", "http://www.example.com/logo.png",
       "share_picture_address: must be an https:// address"},
      {"share_picture_address", "HTTPS://www.example.com/", "share_picture_address: must be an"},
      {"share_link_address", "https://", "share_link_address: must name a host"},
      {"share_link_address", "https:///home", "share_link_address: must name a host"},
      {"share_link_address", "https://user@example.com/", "share_link_address: must name a host"},
      {"share_link_address", "https://example.com:/", "share_link_address: must name a host"},
      {"share_link_address", "https://www.example.com/a b",
       "share_link_address: must hold only address characters"},
      {"share_link_address", "https://www.example.com/a\tb", "share_link_address: must hold only"},
      {"share_link_address", "https://www.example.com/\x7F", "share_link_address: must hold only"},
      {"store_page_ios", "https://apps.apple.com/app/\xC3\xA9", "store_page_ios: must hold only"},
      {"store_page_android", "market://details?id=com.quenby.zintra",
       "store_page_android: must be an https:// address"},
      {"app_store_short_link", "https://apple.example.com/zintra?ref=share",
       "app_store_short_link: must have no query ('?') or fragment ('#')"},
      {"google_play_short_link", "https://play.example.com/zintra#top",
       "google_play_short_link: must have no query"},
      {"google_play_short_link", "https://play.example.com/zin+tra",
       "google_play_short_link: must not hold '+' or '%'"},
      {"app_store_short_link", "https://apple.example.com/%7Ezintra",
       "app_store_short_link: must not hold '+' or '%'"},
      {"app_store_short_link", "apple.example.com/zintra", "app_store_short_link: must be an"},
      {"tweet_intent_address", "https://twitter.com/intent/tweet?text=hi",
       "tweet_intent_address: must have no query"},
      {"tweet_intent_address", "https://twitter.com/intent/tweet#", "tweet_intent_address: must"},
      {"tweet_intent_address", "https://twitter.com/intent/tweet/",
       "tweet_intent_address: must have the path /intent/tweet"},
      {"tweet_intent_address", "https://twitter.com/share", "tweet_intent_address: must have the"},
      {"tweet_intent_address", "https://twitter.com", "tweet_intent_address: must have the path"},
      {"facebook_share_address", "https://www.facebook.com/sharer/sharer.php?u=x",
       "facebook_share_address: must have no query ('?') or fragment ('#')"},
      {"facebook_share_address", "http://www.facebook.com/sharer/sharer.php",
       "facebook_share_address: must be an https:// address"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(std::string(row.key) + " = " + row.value);
    const Result<Deployment> result = parse_deployment(file_with(row.key, row.value));
    EXPECT_FALSE(result);
    // A search for part of the message, not a comparison, as many rows hold a shortened text. The
    // setting's name is part of what is searched for, so a message that blames another setting
    // fails.
    EXPECT_NE(result.error().find(row.error), std::string::npos) << result.error();
  }
}

// The board server is the one setting a file may leave out; then nothing names a board.
TEST(DeploymentFile, TheBoardServerIsOptionalAndHttpsOrLoopback) {
  const Result<Deployment> without = parse_deployment(file_of(good_lines()));
  ASSERT_TRUE(without) << without.error();
  // Leaving the setting out gives an empty address, which is not the same as writing it with no
  // value: the last row below does that and is refused.
  EXPECT_EQ(without->leaderboard_server, "");

  const struct {
    const char* value;
    const char* error;  // empty: accepted
  } cases[] = {
      {"https://board.example.com", ""},
      {"https://board.example.com:8443/zintra", ""},
      {"http://127.0.0.1:8787", ""},
      {"http://127.3.2.1", ""},
      {"http://localhost:9000/", ""},
      {"http://[::1]:8787", ""},
      {"http://board.example.com", "http:// is only for a loopback host"},
      {"http://127.0.0.1.example.com", "http:// is only for a loopback host"},
      {"http://127.0.0.256:80", "http:// is only for a loopback host"},
      {"http://localhost.example.com", "http:// is only for a loopback host"},
      {"http://user@127.0.0.1", "http:// is only for a loopback host"},
      {"http://127.0.0.1:", "http:// is only for a loopback host"},
      {"http://192.168.1.5:8787", "http:// is only for a loopback host"},
      {"ws://127.0.0.1", "must be an https:// address (http:// only to a loopback host)"},
      {"https://", "must name a host"},
      {"https://board.example.com/?key=1", "must have no query"},
      {"https://board.example.com/a b", "must hold only address characters"},
      {"", "must be an https:// address"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.value);
    std::vector<Line> lines = good_lines();
    lines.push_back({"leaderboard_server", row.value});
    const Result<Deployment> result = parse_deployment(file_of(lines));
    // The error is a C string, so it is made a std::string to test its content; comparing the
    // pointers would not do that.
    if (std::string(row.error).empty()) {
      ASSERT_TRUE(result) << result.error();
      // The address is kept as written, including the closing slash of the localhost row; nothing
      // is trimmed or added.
      EXPECT_EQ(result->leaderboard_server, row.value);
    } else {
      EXPECT_FALSE(result);
      EXPECT_NE(result.error().find(std::string("leaderboard_server: ") + row.error),
                std::string::npos)
          << result.error();
    }
  }
}

// The installer's links are optional too, and https:// as every address.
TEST(DeploymentFile, TheInstallersLinksAreOptionalAddresses) {
  const Result<Deployment> without = parse_deployment(file_of(good_lines()));
  ASSERT_TRUE(without) << without.error();
  // The joined text is empty only if both addresses are, so one comparison covers the two.
  EXPECT_EQ(without->help_address + without->about_address, "");
  std::vector<Line> lines = good_lines();
  lines.push_back({"help_address", "https://www.example.com/zintra/help"});
  lines.push_back({"about_address", "https://www.example.com/zintra/"});
  const Result<Deployment> with = parse_deployment(file_of(lines));
  ASSERT_TRUE(with) << with.error();
  EXPECT_EQ(with->help_address, "https://www.example.com/zintra/help");
  EXPECT_EQ(with->about_address, "https://www.example.com/zintra/");
  // The about address was added last, so this changes that one alone. The help address stays good,
  // and the error must name about_address.
  lines.back().value = "http://www.example.com/zintra/";
  const Result<Deployment> plain = parse_deployment(file_of(lines));
  ASSERT_FALSE(plain);
  EXPECT_NE(plain.error().find("about_address: must be an https:// address"), std::string::npos)
      << plain.error();
}

// The web game's address may be left out too (the page then gives its own); the share texts
// carry it, so it keeps to the board's schemes and is as plain as a short link.
TEST(DeploymentFile, TheWebGameAddressIsOptionalPlainAndHttpsOrLoopback) {
  const Result<Deployment> without = parse_deployment(file_of(good_lines()));
  ASSERT_TRUE(without) << without.error();
  EXPECT_EQ(without->web_game_address, "");

  const struct {
    const char* value;
    const char* error;  // empty: accepted
  } cases[] = {
      {"https://play.example.com/zintra/", ""},
      {"http://127.0.0.1:8080/", ""},
      {"http://192.168.1.5:8080/", "http:// is only for a loopback host"},
      {"https://play.example.com/?from=share", "must have no query"},
      {"https://play.example.com/zin+tra", "must not hold '+' or '%'"},
      {"https://play.example.com/%7Ezintra", "must not hold '+' or '%'"},
      {"file:///zintra/index.html", "must be an https:// address"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.value);
    std::vector<Line> lines = good_lines();
    // Appended to a file that is good without it, so both the acceptance and the refusal depend on
    // this value alone.
    lines.push_back({"web_game_address", row.value});
    const Result<Deployment> result = parse_deployment(file_of(lines));
    if (std::string(row.error).empty()) {
      ASSERT_TRUE(result) << result.error();
      EXPECT_EQ(result->web_game_address, row.value);
    } else {
      EXPECT_FALSE(result);
      EXPECT_NE(result.error().find(std::string("web_game_address: ") + row.error),
                std::string::npos)
          << result.error();
    }
  }
}

TEST(DeploymentFile, RefusesAFileThatIsNotOneSetOfTheTwelveSettings) {
  // Dropping the last entry takes out store_page_ios, the setting the second row expects to be
  // reported missing.
  std::vector<Line> without_ios_page = good_lines();
  without_ios_page.pop_back();
  std::vector<Line> twice = good_lines();
  // The value repeats the one already in the file, which shows that a setting given twice is
  // refused even when both agree.
  twice.push_back({"analytics_key_ios", "ZJ6HT2C8Q5XK9D3MF7WA"});
  std::vector<Line> unknown = good_lines();
  unknown.push_back({"analytics_key_web", "ZJ6HT2C8Q5XK9D3MF7WA"});

  const struct {
    const char* name;
    std::string text;
    const char* error;
  } cases[] = {
      {"empty", "", "deployment setting leaderboard_id_android: missing"},
      {"one missing", file_of(without_ios_page), "deployment setting store_page_ios: missing"},
      {"one given twice", file_of(twice),
       "deployment setting analytics_key_ios: given twice, on lines 5 and 14"},
      {"an unknown setting", file_of(unknown),
       "deployment setting analytics_key_web: not a known setting (line 14)"},
      {"keys differ in case", file_of(good_lines()) + "Store_Page_IOS = https://a.example.com/\n",
       "deployment setting Store_Page_IOS: not a known setting (line 14)"},
      {"a setting before the section", file_of({}, "store_page_ios = https://a.example.com/\n"),
       "deployment setting store_page_ios: comes before the [deployment] section (line 1)"},
      {"another section", file_of(good_lines()) + "[saves]\n",
       "line 14: unknown section [saves]; the settings belong under [deployment]"},
      {"the section twice", file_of(good_lines()) + "[deployment]\n",
       "line 14: [deployment] is opened a second time"},
      {"a line without '='", file_of(good_lines()) + "store_page_ios\n",
       "line 14: expected 'setting = value'"},
      {"a line without a key", file_of(good_lines()) + "= https://a.example.com/\n",
       "line 14: expected 'setting = value'"},
      {"a control character in a key", file_of(good_lines()) + "store\x01page = x\n",
       "line 14: holds a control character"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const Result<Deployment> result = parse_deployment(row.text);
    EXPECT_FALSE(result);
    // Here the whole message must match, unlike in the value tests, so a wrong line number fails
    // as well.
    EXPECT_EQ(result.error(), row.error);
  }
}

}  // namespace
}  // namespace zintra::test
