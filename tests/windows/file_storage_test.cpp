// The Windows file storage and the settings file on it, run under Windows (or Wine): wide
// paths, atomic replacement, and files the game cannot read left alone.
#include "backends/windows/file_storage.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "backends/windows/temporary_folder.h"
#include "diagnostics/standard_error_log.h"
#include "services/settings_file.h"

namespace zintra {
namespace {

namespace fs = std::filesystem;

// Where the settings file's messages go, as the back ends have them: standard error.
StandardErrorLog problems;

// The test's own way between UTF-8 and paths, apart from the storage's.
fs::path path_from_utf8(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8_of(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

// A fresh folder under the temporary folder, removed with everything in it.
class Scratch {
 public:
  Scratch() : path_(make_temporary_folder()) {}
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(path_from_utf8(path_), ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  [[nodiscard]] std::string path_of(const std::string& relative) const {
    return path_ + "\\" + relative;
  }
  void put(const std::string& relative, const std::string& text) const {
    std::ofstream out(path_from_utf8(path_of(relative)), std::ios::binary | std::ios::trunc);
    out << text;
  }
  [[nodiscard]] std::string get(const std::string& relative) const {
    std::ifstream in(path_from_utf8(path_of(relative)), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Names inside a folder, dot files included, as UTF-8.
  [[nodiscard]] std::vector<std::string> names_in(const std::string& relative) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_from_utf8(path_of(relative)))) {
      names.push_back(utf8_of(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Holds a file open with no sharing, as another program can, so nobody else may open it.
class ExclusiveLock {
 public:
  explicit ExclusiveLock(const std::string& path)
      : handle_(CreateFileW(path_from_utf8(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~ExclusiveLock() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  ExclusiveLock(const ExclusiveLock&) = delete;
  ExclusiveLock& operator=(const ExclusiveLock&) = delete;
  [[nodiscard]] bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

TEST(WindowsFileStorage, StoresAndReplacesInFoldersOfAnyName) {
  // The save folder is made on the first store, with its parents, whatever the user's name.
  const char* folders[] = {"Quenby\\Zintra", "Zoë\\AppData\\Quenby\\Zintra", "山田/Zintra",
                           "Zoë 山田\\Zintra\\"};
  for (const char* folder : folders) {
    SCOPED_TRACE(folder);
    Scratch scratch;
    FileStorage storage(scratch.path_of(folder));
    EXPECT_EQ(storage.read("saves.ini"), StorageRead::missing());
    ASSERT_TRUE(storage.write("saves.ini", "[saves]\nbest_score = 3\n"));
    ASSERT_TRUE(storage.write("saves.ini", "[saves]\r\nbest_score = 12\r\n"));
    EXPECT_EQ(storage.read("saves.ini"), StorageRead::found("[saves]\r\nbest_score = 12\r\n"));
    EXPECT_EQ(scratch.get(std::string(folder) + "\\saves.ini"), "[saves]\r\nbest_score = 12\r\n");
    EXPECT_EQ(scratch.names_in(folder), std::vector<std::string>{"saves.ini"});
  }
}

TEST(WindowsFileStorage, RefusesNamesThatLeaveThePlainFile) {
  Scratch scratch;
  scratch.put("outside.ini", "kept");
  FileStorage storage(scratch.path_of("save"));
  for (const char* name : {"", ".", "..", "..\\outside.ini", "../outside.ini", "a/b", "a\\b",
                           "C:outside.ini", ".hidden"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(storage.read(name).status, StorageRead::Status::unreadable);
    EXPECT_FALSE(storage.write(name, "x"));
  }
  EXPECT_EQ(scratch.get("outside.ini"), "kept");
}

TEST(WindowsFileStorage, TellsUnreadableFilesFromMissingOnes) {
  Scratch scratch;
  fs::create_directories(path_from_utf8(scratch.path_of("Zoë\\folder.ini")));
  scratch.put("Zoë\\large.ini", std::string(FileStorage::max_file_size + 1, '#'));
  scratch.put("Zoë\\locked.ini", "[saves]\nbest_score = 8\n");
  const ExclusiveLock lock(scratch.path_of("Zoë\\locked.ini"));
  ASSERT_TRUE(lock.held());
  FileStorage storage(scratch.path_of("Zoë"));

  EXPECT_EQ(storage.read("absent.ini"), StorageRead::missing());
  EXPECT_EQ(storage.read("folder.ini"), StorageRead::unreadable("not a regular file"));
  EXPECT_EQ(storage.read("large.ini"), StorageRead::unreadable("larger than 4 MiB"));
  const StorageRead locked = storage.read("locked.ini");
  EXPECT_EQ(locked.status, StorageRead::Status::unreadable);
  EXPECT_FALSE(locked.error.empty());
  // A folder under the name is not replaced, and the failed store leaves nothing behind.
  EXPECT_FALSE(storage.write("folder.ini", "x"));
  EXPECT_TRUE(fs::is_directory(path_from_utf8(scratch.path_of("Zoë\\folder.ini"))));
  EXPECT_EQ(scratch.names_in("Zoë"),
            (std::vector<std::string>{"folder.ini", "large.ini", "locked.ini"}));
}

TEST(WindowsFileStorage, RemovesTemporariesLeftByAKilledStore) {
  Scratch scratch;
  fs::create_directories(path_from_utf8(scratch.path_of("山田")));
  for (const char* name : {".saves.ini.tmp.a1b2c3", ".window.ini.tmp.ZZZZZZ", ".keep.tmp.toolong7",
                           ".notes", "saves.ini"}) {
    scratch.put(std::string("山田\\") + name, "x");
  }
  const FileStorage storage(scratch.path_of("山田"));
  EXPECT_EQ(scratch.names_in("山田"),
            (std::vector<std::string>{".keep.tmp.toolong7", ".notes", "saves.ini"}));
}

// The settings file on this storage: a best score survives a relaunch from a non-ASCII folder,
// and a saves.ini the game could not read is still the player's afterwards.
TEST(WindowsSettingsOnDisk, BestScoreSurvivesARelaunchInAFolderOfAnyName) {
  Scratch scratch;
  {
    FileStorage storage(scratch.path_of("Zoë\\Quenby\\Zintra\\"));
    SettingsFile settings(storage, problems);
    settings.open("saves.ini");
    settings.write(saved::best_score, 41.0);
    settings.close();
  }
  FileStorage storage(scratch.path_of("Zoë\\Quenby\\Zintra"));
  SettingsFile settings(storage, problems);
  settings.open("saves.ini");
  EXPECT_EQ(settings.read(saved::best_score), 41);
  settings.close();
}

TEST(WindowsSettingsOnDisk, AFileItCannotReadIsNeverReplaced) {
  const std::string ours = "; my notes\n[saves]\nbest_score = 8\n";
  struct Case {
    const char* what;
    std::string text;
    bool locked;
  };
  const Case cases[] = {
      {"held open by another program", ours, true},
      {"over 4 MiB", ours + std::string(5 * 1024 * 1024, '#'), false},
  };
  for (const Case& kept : cases) {
    SCOPED_TRACE(kept.what);
    Scratch scratch;
    fs::create_directories(path_from_utf8(scratch.path_of("Zoë")));
    scratch.put("Zoë\\saves.ini", kept.text);
    {
      std::optional<ExclusiveLock> lock;
      if (kept.locked) {
        ASSERT_TRUE(lock.emplace(scratch.path_of("Zoë\\saves.ini")).held());
      }
      FileStorage storage(scratch.path_of("Zoë"));
      SettingsFile settings(storage, problems);
      settings.open("saves.ini");
      EXPECT_EQ(settings.read(saved::best_score), 0);
      settings.write(saved::best_score, 50.0);
      settings.close();
      // The launch plays on from memory.
      settings.open("saves.ini");
      EXPECT_EQ(settings.read(saved::best_score), 50);
      settings.close();
    }
    EXPECT_EQ(scratch.get("Zoë\\saves.ini"), kept.text);
    EXPECT_EQ(scratch.names_in("Zoë"), std::vector<std::string>{"saves.ini"});
  }
}

}  // namespace
}  // namespace zintra
