#include "backends/posix/file_storage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace zintra {
namespace {

using Names = std::vector<std::string>;

TEST(FileStorage, StoresAndReplacesWholeFiles) {
  test::ScratchDir dir;
  FileStorage storage(dir.path());
  EXPECT_EQ(storage.read("saves.ini"), std::nullopt);

  ASSERT_TRUE(storage.write("saves.ini", "[saves]\nbest_score = 1\n"));
  ASSERT_TRUE(storage.write("saves.ini", "[saves]\n"));
  EXPECT_EQ(storage.read("saves.ini"), "[saves]\n");
  EXPECT_EQ(dir.get("saves.ini"), "[saves]\n");
  ASSERT_TRUE(storage.write("empty", ""));
  EXPECT_EQ(storage.read("empty"), "");
  EXPECT_EQ(dir.names(), (Names{"empty", "saves.ini"}));

  struct stat status {};
  ASSERT_EQ(::stat(dir.path_of("saves.ini").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);  // private to the player
}

TEST(FileStorage, CreatesMissingFoldersOnFirstStore) {
  test::ScratchDir dir;
  FileStorage storage(dir.path_of("a/b/c"));
  EXPECT_EQ(storage.read("saves.ini"), std::nullopt);
  EXPECT_EQ(dir.names(), Names{});
  ASSERT_TRUE(storage.write("saves.ini", "x"));
  EXPECT_EQ(dir.get("a/b/c/saves.ini"), "x");
}

TEST(FileStorage, RefusesNamesThatLeaveThePlainFile) {
  test::ScratchDir dir;
  dir.put("outside", "secret");
  FileStorage storage(dir.path_of("inner"));
  ASSERT_TRUE(storage.write("ok", "1"));
  for (const char* name : {"", ".", "..", "../outside", "a/b", "/etc/passwd", ".hidden"}) {
    EXPECT_EQ(storage.read(name), std::nullopt) << name;
    EXPECT_FALSE(storage.write(name, "x")) << name;
  }
  EXPECT_EQ(dir.get("outside"), "secret");
  EXPECT_EQ(dir.names(), (Names{"inner", "outside"}));
}

TEST(FileStorage, RefusesToReadHugeFilesAndFolders) {
  test::ScratchDir dir;
  dir.put("huge", std::string(50 * 1024 * 1024, 'x'));
  dir.put("largest", std::string(FileStorage::max_file_size, 'x'));
  std::filesystem::create_directory(dir.path_of("folder"));
  FileStorage storage(dir.path());
  EXPECT_EQ(storage.read("huge"), std::nullopt);
  EXPECT_EQ(storage.read("folder"), std::nullopt);
  EXPECT_EQ(storage.read("largest").value_or("").size(), FileStorage::max_file_size);
}

TEST(FileStorage, FailedStoreLeavesNoTemporaryFileBehind) {
  test::ScratchDir dir;
  std::filesystem::create_directory(dir.path_of("saves.ini"));  // rename over it must fail
  FileStorage storage(dir.path());
  EXPECT_FALSE(storage.write("saves.ini", "[saves]\n"));
  EXPECT_EQ(dir.names(), Names{"saves.ini"});
}

TEST(FileStorage, UnwritableFolderFailsEvenForRoot) {
  // A folder path through a regular file cannot be created, whatever the permissions.
  test::ScratchDir dir;
  dir.put("file", "");
  FileStorage storage(dir.path_of("file/saves"));
  EXPECT_FALSE(storage.write("saves.ini", "[saves]\n"));
  EXPECT_EQ(storage.read("saves.ini"), std::nullopt);
  EXPECT_EQ(dir.names(), Names{"file"});
}

TEST(FileStorage, RemovesTemporariesLeftByAKilledStore) {
  test::ScratchDir dir;
  for (const char* name : {".saves.ini.tmp.a1B2c3", ".x.tmp.ZZZZZZ", ".saves.ini.tmp.short",
                           ".tmp.abcdef", ".keep", "saves.ini", "notes.tmp.abcdef"}) {
    dir.put(name, "");
  }
  FileStorage storage(dir.path());
  EXPECT_EQ(dir.names(), (Names{".keep", ".saves.ini.tmp.short", ".tmp.abcdef", "notes.tmp.abcdef",
                                "saves.ini"}));
}

}  // namespace
}  // namespace zintra
