/*
 * Runs the file storage against real folders and checks what it reports as well as what ends up on
 * disk. Each test makes its own scratch folder, roots a FileStorage in or below it, and then
 * compares results with the folder's content. A read ends as found, missing or unreadable, and a
 * write answers with success or failure. The folder is inspected without going through the
 * storage, so a mistake shared by read and write cannot hide itself.
 */
#include "backends/posix/file_storage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace zintra {
namespace {

using Names = std::vector<std::string>;

StorageRead found(std::string text) {
  return StorageRead::found(std::move(text));
}
const StorageRead missing = StorageRead::missing();

TEST(FileStorage, StoresAndReplacesWholeFiles) {
  test::ScratchDir dir;
  FileStorage storage(dir.path());
  EXPECT_EQ(storage.read("saves.ini"), missing);

  ASSERT_TRUE(storage.write("saves.ini", "[saves]\nbest_score = 1\n"));
  // This text is shorter than the first, so a write that overwrote the bytes without cutting the
  // file would leave the best_score line behind.
  ASSERT_TRUE(storage.write("saves.ini", "[saves]\n"));
  EXPECT_EQ(storage.read("saves.ini"), found("[saves]\n"));
  EXPECT_EQ(dir.get("saves.ini"), "[saves]\n");
  // A file of zero bytes counts as found with empty text; only an absent file is missing.
  ASSERT_TRUE(storage.write("empty", ""));
  EXPECT_EQ(storage.read("empty"), found(""));
  // The listing includes names that start with a dot, so a temporary file left by one of the three
  // writes would show up.
  EXPECT_EQ(dir.names(), (Names{"empty", "saves.ini"}));

  // The struct keyword is needed because stat also names a function.
  struct stat status {};
  ASSERT_EQ(::stat(dir.path_of("saves.ini").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);  // private to the player
}

TEST(FileStorage, CreatesMissingFoldersOnFirstStore) {
  test::ScratchDir dir;
  FileStorage storage(dir.path_of("a/b/c"));
  EXPECT_EQ(storage.read("saves.ini"), missing);
  // Neither constructing the storage nor reading from it may create a folder; a, b and c appear
  // with the first write.
  EXPECT_EQ(dir.names(), Names{});
  ASSERT_TRUE(storage.write("saves.ini", "x"));
  EXPECT_EQ(dir.get("a/b/c/saves.ini"), "x");
}

TEST(FileStorage, RefusesNamesThatLeaveThePlainFile) {
  test::ScratchDir dir;
  dir.put("outside", "secret");
  FileStorage storage(dir.path_of("inner"));
  // This write creates the inner folder. Without it "../outside" would not resolve, and the
  // refusals below could come from the absent folder instead of the name check.
  ASSERT_TRUE(storage.write("ok", "1"));
  // Names with a leading dot are refused too, which keeps callers away from the form that the
  // storage's own temporary files have.
  for (const char* name : {"", ".", "..", "../outside", "a/b", "/etc/passwd", ".hidden"}) {
    EXPECT_EQ(storage.read(name), StorageRead::unreadable("not a plain file name")) << name;
    EXPECT_FALSE(storage.write(name, "x")) << name;
  }
  EXPECT_EQ(dir.get("outside"), "secret");
  EXPECT_EQ(dir.names(), (Names{"inner", "outside"}));
}

// Something there that is not a whole regular file is unreadable, never missing: the game must
// not store over it. A pipe is not opened at all, so it cannot block.
TEST(FileStorage, TellsUnreadableFilesFromMissingOnes) {
  test::ScratchDir dir;
  dir.put("huge", std::string(50 * 1024 * 1024, 'x'));
  // Exactly at the limit, which is still accepted, while the 50 MiB file above is refused.
  dir.put("largest", std::string(FileStorage::max_file_size, 'x'));
  std::filesystem::create_directory(dir.path_of("folder"));
  ASSERT_EQ(::mkfifo(dir.path_of("pipe").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("/dev/null", dir.path_of("device").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere", dir.path_of("dangling").c_str()), 0);
  FileStorage storage(dir.path());

  EXPECT_EQ(storage.read("huge"), StorageRead::unreadable("larger than 4 MiB"));
  for (const char* name : {"folder", "pipe", "device"}) {
    EXPECT_EQ(storage.read(name), StorageRead::unreadable("not a regular file")) << name;
  }
  // A link to nothing reads as missing and not as unreadable, so a later store may create its
  // target.
  EXPECT_EQ(storage.read("dangling"), missing);
  EXPECT_EQ(storage.read("largest").text.size(), FileStorage::max_file_size);
  for (const char* name : {"folder", "pipe", "device"}) {
    EXPECT_FALSE(storage.write(name, "x")) << name;
  }
  // Renaming a temporary file over the pipe or the link would succeed and destroy it, so a false
  // return is not enough: both must still be there.
  EXPECT_TRUE(std::filesystem::is_fifo(dir.path_of("pipe")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path_of("device")));
}

// Lists any folder, where the scratch helper covers only its own. Sorting is needed because a
// directory iterator gives no fixed order.
Names names_in(const std::string& folder) {
  Names found;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    found.push_back(entry.path().filename().string());
  std::sort(found.begin(), found.end());
  return found;
}

// readlink does not end its result with a zero byte, so the string is built from the returned
// length. The failure text matches none of the expected links, so a link that was replaced by a
// regular file fails the comparison.
std::string link_text(const std::string& path) {
  char text[4096] = {};
  const ssize_t length = ::readlink(path.c_str(), text, sizeof text);
  return length < 0 ? std::string("not a link")
                    : std::string(text, static_cast<std::size_t>(length));
}

// Follows links, so it gives the mode of the target. A path that cannot be examined yields 0, the
// value LinkCase uses for a target that does not exist.
mode_t mode_of(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

struct LinkCase {
  const char* name;    // in the save folder
  std::string link;    // what it points at
  const char* target;  // the file the store must land in, under the scratch folder
  mode_t target_mode;  // 0: the target does not exist yet
  mode_t stored_mode;
};

// Settings kept in a dotfiles repository: the store goes into the link's target, beside it,
// and the link and the target's mode stay as the player set them.
TEST(FileStorage, StoresThroughLinksIntoTheirTargets) {
  test::ScratchDir dir;
  std::filesystem::create_directories(dir.path_of("save"));
  std::filesystem::create_directories(dir.path_of("dotfiles/zintra"));
  // Existing targets keep their mode, such as 0640 staying 0640, while the dangling link's new
  // file gets 0600 like any fresh store. Relative links are resolved from the save folder, where
  // the links live.
  const LinkCase cases[] = {
      {"relative.ini", "../dotfiles/zintra/relative.ini", "dotfiles/zintra/relative.ini", 0644,
       0644},
      {"absolute.ini", dir.path_of("dotfiles/zintra/absolute.ini"), "dotfiles/zintra/absolute.ini",
       0640, 0640},
      {"chain.ini", "hop", "dotfiles/zintra/chain.ini", 0664, 0664},
      {"dangling.ini", "../dotfiles/zintra/new.ini", "dotfiles/zintra/new.ini", 0, 0600},
  };
  // The second link of the chain: chain.ini points at hop, and hop at the real file, so a store
  // that followed one link only would replace hop.
  ASSERT_EQ(::symlink("../dotfiles/zintra/chain.ini", dir.path_of("save/hop").c_str()), 0);
  for (const LinkCase& c : cases) {
    if (c.target_mode != 0) {
      dir.put(c.target, "old\n");
      // Set with chmod because the umask may narrow the mode of a newly created file; 0664 could
      // otherwise start out as 0644.
      ASSERT_EQ(::chmod(dir.path_of(c.target).c_str(), c.target_mode), 0);
    }
    ASSERT_EQ(::symlink(c.link.c_str(), dir.path_of(std::string("save/") + c.name).c_str()), 0);
  }

  FileStorage storage(dir.path_of("save"));
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = std::string("stored through ") + c.name + "\n";
    ASSERT_TRUE(storage.write(c.name, text));
    EXPECT_EQ(link_text(dir.path_of(std::string("save/") + c.name)), c.link);
    EXPECT_EQ(dir.get(c.target), text);
    EXPECT_EQ(mode_of(dir.path_of(c.target)), c.stored_mode);
  }
  // Both folders are listed, since a temporary file could be left beside the link or beside its
  // target.
  EXPECT_EQ(names_in(dir.path_of("save")),
            (Names{"absolute.ini", "chain.ini", "dangling.ini", "hop", "relative.ini"}));
  EXPECT_EQ(names_in(dir.path_of("dotfiles/zintra")),
            (Names{"absolute.ini", "chain.ini", "new.ini", "relative.ini"}));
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
  // A path that runs through a regular file holds no save, so the read is missing and not
  // unreadable.
  EXPECT_EQ(storage.read("saves.ini"), missing);
  EXPECT_EQ(dir.names(), Names{"file"});
}

TEST(FileStorage, RemovesTemporariesLeftByAKilledStore) {
  test::ScratchDir dir;
  // A leftover is a dot, a file name, ".tmp." and six characters, which fits the first two. The
  // others stay: "short" has five characters, ".tmp.abcdef" has no file name in front, and
  // "notes.tmp.abcdef" lacks the leading dot.
  for (const char* name : {".saves.ini.tmp.a1B2c3", ".x.tmp.ZZZZZZ", ".saves.ini.tmp.short",
                           ".tmp.abcdef", ".keep", "saves.ini", "notes.tmp.abcdef"}) {
    dir.put(name, "");
  }
  // Constructing the storage does the cleaning; no read or write is needed.
  FileStorage storage(dir.path());
  EXPECT_EQ(dir.names(), (Names{".keep", ".saves.ini.tmp.short", ".tmp.abcdef", "notes.tmp.abcdef",
                                "saves.ini"}));
}

}  // namespace

// GoogleTest finds this by the argument's namespace, so it stands outside the unnamed one. The
// status is used as an index, so the names must keep the order of the enum, and the text is cut to
// 40 characters because some files here are megabytes long.
void PrintTo(const StorageRead& read, std::ostream* out) {
  constexpr const char* statuses[] = {"found", "missing", "unreadable"};
  *out << statuses[static_cast<int>(read.status)] << " '" << read.text.substr(0, 40) << "' '"
       << read.error << "'";
}

}  // namespace zintra
