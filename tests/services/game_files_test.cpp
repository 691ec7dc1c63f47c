// The one loader every back end hands its read files to: which file a message blames, and how.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "services/game_files.h"
#include "tools/headless/asset_folder.h"

namespace zintra::test {
namespace {

// Opened in binary so the loader gets the file's bytes with no line-ending conversion. A file that
// cannot be opened gives an empty string, not an error at this point.
std::string shipped(std::string_view name) {
  std::ifstream in(game_file_path(source_asset_dir(), name), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(GameFiles, TheShippedFilesLoadFromText) {
  const std::string manifest = shipped(manifest_file_name);
  const std::string deployment = shipped(deployment_file_name);
  const Result<GameFiles> files = load_game_files(GameFileTexts{manifest, deployment}, "assets");
  ASSERT_TRUE(files) << files.error();
  EXPECT_FALSE(files->manifest.sprites.empty());
  EXPECT_EQ(files->deployment.tweet_intent_address, "https://twitter.com/intent/tweet");
}

// The manifest is judged before the deployment file: when both are unread, only the manifest is
// blamed, and the deployment rows need a good manifest to be reached.
TEST(GameFiles, TheErrorNamesTheFirstUnusableFile) {
  const std::string manifest = shipped(manifest_file_name);
  const std::string deployment = shipped(deployment_file_name);
  // An optional with no value stands for a file that could not be read, which is reported
  // differently from a file that was read but does not parse.
  const std::optional<std::string_view> unread;
  struct Row {
    GameFileTexts texts;
    // Used only to build the path in the message. The texts are passed in already read, so this
    // folder need not exist.
    std::string_view folder;
    std::string error;
  };
  const Row rows[] = {
      {{unread, deployment}, "/opt/z", "/opt/z/manifest.txt: cannot be read"},
      {{unread, unread}, "/opt/z", "/opt/z/manifest.txt: cannot be read"},
      {{"tile a", deployment}, "/opt/z", "/opt/z/manifest.txt: line 1: unknown entry 'tile'"},
      {{manifest, unread}, "/opt/z", "/opt/z/deployment.ini: cannot be read"},
      {{manifest, "[deployment]\n"},
       "/opt/z",
       "/opt/z/deployment.ini: deployment setting leaderboard_id_android: missing"},
      // The page's files have no folder.
      {{"tile a", deployment}, "", "manifest.txt: line 1: unknown entry 'tile'"},
  };
  for (const Row& row : rows) {
    const Result<GameFiles> files = load_game_files(row.texts, row.folder);
    ASSERT_FALSE(files) << row.error;
    EXPECT_EQ(files.error(), row.error);
  }
}

}  // namespace
}  // namespace zintra::test
