/*
 * Tests the settings file against in-memory storage that counts reads and writes and can be told
 * to refuse them. The fixture's helper plays one round of open, read, write and close, and the
 * tests repeat it or spell it out to pin down when storage is touched. Values come from storage at
 * a file's first open, change in memory and are stored by a close. Other tests cover unusable
 * input, failed stores, the observer and calls outside an open.
 */
#include "services/settings_file.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "diagnostics/standard_error_log.h"
#include "tests/settings/any_setting.h"
#include "tests/support/memory_storage.h"

namespace zintra {
namespace {

using test::MemoryStorage;

class SettingsFileTest : public ::testing::Test {
 protected:
  // One game-over frame: open, read the best, store a new best if there is one, close.
  double game_over_frame(double points) {
    settings.open("saves.ini");
    // Read before the write, so the result is the best from before this frame: 41 points over a
    // best of 40 return 40, and the next frame returns 41.
    const double best = settings.read(saved::best_score);
    if (points > best) settings.write(saved::best_score, points);
    settings.close();
    return best;
  }

  // Declared before settings, which is built from both: members are constructed in this order and
  // destroyed in reverse, so they outlive it.
  MemoryStorage storage;
  StandardErrorLog problems;
  SettingsFile settings{storage, problems};
};

TEST_F(SettingsFileTest, FirstLaunchReadsDefaultsAndStoresNothing) {
  settings.open("saves.ini");
  EXPECT_EQ(settings.read(saved::best_score), 0);
  EXPECT_EQ(settings.read(saved::sound), 1);
  settings.close();
  EXPECT_EQ(storage.reads, 1);
  EXPECT_EQ(storage.writes, 0);
  EXPECT_TRUE(storage.files.empty());
}

TEST_F(SettingsFileTest, UnchangedFramesMakeNoStorageCall) {
  storage.files["saves.ini"] = "[saves]\nbest_score = 40\n";
  for (int frame = 0; frame < 600; ++frame)
    EXPECT_EQ(game_over_frame(40), 40);
  EXPECT_EQ(storage.calls(), 1);  // the first open's read, nothing after

  // After a new best only the first frame stores; the same value again is skipped.
  EXPECT_EQ(game_over_frame(41), 40);
  for (int frame = 0; frame < 600; ++frame)
    EXPECT_EQ(game_over_frame(41), 41);
  EXPECT_EQ(storage.reads, 1);
  EXPECT_EQ(storage.writes, 1);
  EXPECT_EQ(storage.files["saves.ini"], "[saves]\nbest_score = 41\n");
}

TEST_F(SettingsFileTest, ACloseStoresEveryChangeOfTheUseInOneWrite) {
  settings.open("saves.ini");
  settings.write(saved::points, 0);
  settings.write(saved::best_score, 12);
  settings.write(saved::sound, 0);
  EXPECT_EQ(storage.writes, 0);
  settings.close();
  // The second close finds nothing left to store, so the count below stays at one.
  settings.close();
  EXPECT_EQ(storage.writes, 1);

  // A second object shares only the storage, so what it reads must have come from the stored text.
  // The fallback of -1 tells a stored 0 from an absent key.
  SettingsFile next_launch(storage, problems);
  next_launch.open("saves.ini");
  EXPECT_EQ(next_launch.read(any_setting("saves", "points", -1)), 0);
  EXPECT_EQ(next_launch.read(any_setting("saves", "best_score", -1)), 12);
  EXPECT_EQ(next_launch.read(saved::sound), 0);
  next_launch.close();
}

TEST_F(SettingsFileTest, ValuesThatAreNotFiniteNumbersReadAsTheFallback) {
  storage.files["saves.ini"] =
      "[saves]\na = nan\nb = inf\nc = -inf\nd = 1e999\ne = loud\nf =\ng = 3 points\n";
  settings.open("saves.ini");
  // Each key fails in its own way: d overflows a double, f is empty, and g starts with a number
  // but has text after it, which rules out the whole value. The fallback is 1, so a 0 from a
  // failed parse would show.
  for (const char* key : {"a", "b", "c", "d", "e", "f", "g", "missing"}) {
    EXPECT_EQ(settings.read(any_setting("saves", key, 1)), 1) << key;
  }
  EXPECT_EQ(settings.read(any_setting("nowhere", "a", 5)), 5);
  settings.close();
}

TEST_F(SettingsFileTest, AFileItCannotTakeInIsNeverStoredOver) {
  // The length is explicit because the text holds a zero byte, where a plain C string would end: 8
  // bytes of section line, 16 of best score and 4 binary ones make 28.
  const std::string binary = std::string("[saves]\nbest_score = 99\n\0\x01\xFE\xFF", 28);
  storage.files["saves.ini"] = binary;
  storage.unreadable["locked.ini"] = "Permission denied";
  ::testing::internal::CaptureStderr();
  for (int frame = 0; frame < 3; ++frame) {
    // Frame 0 reads the default 0, not the 99 in the refused file, and keeps 7 in memory. Frame 1
    // then reads 7 and keeps 8, and frame 2 reads 8.
    EXPECT_EQ(game_over_frame(7 + frame), frame == 0 ? 0 : 6 + frame);  // the new best in memory
    settings.open("locked.ini");
    EXPECT_EQ(settings.read(saved::sound), frame == 0 ? 1 : 0);
    settings.write(saved::sound, 0);
    settings.close();
  }
  // Three rounds over both files give one message per file, not one per open.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "zintra: could not read saves.ini (larger than 256 KiB or not text); playing on with "
            "defaults and leaving it untouched\n"
            "zintra: could not read locked.ini (Permission denied); playing on with defaults and "
            "leaving it untouched\n");
  EXPECT_EQ(storage.writes, 0);
  EXPECT_EQ(storage.files["saves.ini"], binary);
  EXPECT_EQ(storage.files.count("locked.ini"), 0u);
}

TEST_F(SettingsFileTest, StoresKeepLinesTheGameDoesNotKnow) {
  storage.files["saves.ini"] = "# mine\n[saves]\nsound = 0\nextra = yes\n[cloud]\nid = 42\n";
  // The file has no best score, so 3 beats the default 0. The new key goes at the end of its own
  // section, ahead of [cloud], and the other lines keep their text and order.
  game_over_frame(3);
  EXPECT_EQ(storage.files["saves.ini"],
            "# mine\n[saves]\nsound = 0\nextra = yes\nbest_score = 3\n[cloud]\nid = 42\n");
}

TEST_F(SettingsFileTest, FailedStoreIsDroppedOnceAndValuesStayInMemory) {
  storage.fail_writes = true;
  ::testing::internal::CaptureStderr();
  game_over_frame(5);
  // 5 does not beat the 5 held in memory, so nothing changes and the failed store is not tried
  // again until the 6 below.
  game_over_frame(5);
  game_over_frame(6);
  const std::string messages = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(messages, "zintra: could not save saves.ini; playing on without saving\n");
  EXPECT_EQ(storage.writes, 2);  // one try per real change, none for the repeated frame
  settings.open("saves.ini");
  EXPECT_EQ(settings.read(saved::best_score), 6);
  settings.close();

  // Once storing works again, the next change stores everything held in memory.
  storage.fail_writes = false;
  settings.open("saves.ini");
  settings.write(saved::sound, 0);
  settings.close();
  EXPECT_EQ(storage.files["saves.ini"], "[saves]\nbest_score = 6\nsound = 0\n");
}

TEST_F(SettingsFileTest, ObserverHearsOfEachStoredChangeOnce) {
  std::vector<std::tuple<std::string, std::string, double>> heard;
  settings.set_stored_observer([&](std::string_view section, std::string_view key, double value) {
    // The views are copied into strings, so the record does not depend on how long the observer's
    // arguments live.
    heard.emplace_back(section, key, value);
  });
  storage.fail_writes = true;
  ::testing::internal::CaptureStderr();
  game_over_frame(5);
  static_cast<void>(::testing::internal::GetCapturedStderr());
  EXPECT_TRUE(heard.empty());

  storage.fail_writes = false;
  settings.open("saves.ini");
  settings.write(saved::points, 9);
  settings.write(saved::points, 10);
  // 1 is also the default for sound, but the file has no such key yet, so writing it still counts
  // as a change and is heard.
  settings.write(saved::sound, 1);
  settings.close();
  game_over_frame(5);

  using Heard = std::tuple<std::string, std::string, double>;
  // The best score from the failed store is reported with the first store that succeeds. Points
  // were written twice before the close, so only the final 10 is heard.
  EXPECT_EQ(heard,
            (std::vector<Heard>{
                {"saves", "best_score", 5}, {"saves", "points", 10}, {"saves", "sound", 1}}));
}

TEST_F(SettingsFileTest, ReadsAndWritesOutsideOpenUseTheFileOpenedLast) {
  EXPECT_EQ(settings.read(saved::sound), 1);
  settings.write(saved::sound, 0);  // no file yet: nowhere to go
  EXPECT_EQ(settings.document("saves.ini"), nullptr);

  storage.files["saves.ini"] = "[saves]\nsound = 0\n";
  settings.open("saves.ini");
  settings.close();
  EXPECT_EQ(settings.read(saved::sound), 0);
  // After the close this changes only memory, as the zero writes show; the open and close that
  // follow carry it to storage.
  settings.write(saved::sound, 1);
  EXPECT_EQ(storage.writes, 0);
  settings.open("saves.ini");
  settings.close();
  EXPECT_EQ(storage.files["saves.ini"], "[saves]\nsound = 1\n");
  ASSERT_NE(settings.document("saves.ini"), nullptr);
  EXPECT_EQ(settings.document("saves.ini")->number("saves", "sound"), 1);
}

TEST_F(SettingsFileTest, EachFileIsReadOncePerLaunch) {
  storage.files["a.ini"] = "[s]\nk = 1\n";
  storage.files["b.ini"] = "[s]\nk = 2\n";
  for (int round = 0; round < 3; ++round) {
    settings.open("a.ini");
    EXPECT_EQ(settings.read(any_setting("s", "k", 0)), 1);
    settings.open("b.ini");  // an open left open is closed first
    EXPECT_EQ(settings.read(any_setting("s", "k", 0)), 2);
    settings.close();
  }
  // Two files over three rounds cost two reads: switching between them does not discard what was
  // read from either.
  EXPECT_EQ(storage.reads, 2);
}

}  // namespace
}  // namespace zintra
