// The settings file over real files: what a player's save folder goes through.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "backends/posix/file_storage.h"
#include "services/settings_file.h"
#include "tests/support/scratch_dir.h"

namespace zintra {
namespace {

void store_best(SettingsFile& settings, double best) {
  settings.open("saves.ini");
  settings.write("saves", "best_score", best);
  settings.close();
}

double stored_best(SettingsFile& settings) {
  settings.open("saves.ini");
  const double best = settings.read("saves", "best_score", 0);
  settings.close();
  return best;
}

TEST(SettingsOnDisk, BestScoreSurvivesARelaunch) {
  test::ScratchDir dir;
  {
    FileStorage storage(dir.path_of("save"));
    SettingsFile settings(storage);
    EXPECT_EQ(stored_best(settings), 0);
    store_best(settings, 123456789);
  }
  FileStorage storage(dir.path_of("save"));
  SettingsFile settings(storage);
  EXPECT_EQ(stored_best(settings), 123456789);
}

TEST(SettingsOnDisk, HugeFileReadsAsDefaultsAndIsReplaced) {
  test::ScratchDir dir;
  dir.put("saves.ini", "[saves]\nbest_score = 8\n" + std::string(50 * 1024 * 1024, '#'));
  FileStorage storage(dir.path());
  SettingsFile settings(storage);
  EXPECT_EQ(stored_best(settings), 0);
  store_best(settings, 2);
  EXPECT_EQ(dir.get("saves.ini"), "[saves]\nbest_score = 2\n");
}

TEST(SettingsOnDisk, UnwritableFolderKeepsTheGameGoingFromMemory) {
  test::ScratchDir dir;
  dir.put("file", "");
  FileStorage storage(dir.path_of("file/save"));
  SettingsFile settings(storage);

  ::testing::internal::CaptureStderr();
  store_best(settings, 10);
  EXPECT_EQ(stored_best(settings), 10);
  store_best(settings, 11);
  EXPECT_EQ(stored_best(settings), 11);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "zintra: could not save saves.ini; playing on without saving\n");
}

TEST(SettingsOnDisk, PythonConfigparserReadsTheStoredFile) {
  if (std::system("python3 -c pass > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  test::ScratchDir dir;
  dir.put("saves.ini", "; hand notes\n[cloud]\nid = abc\n[saves]\nsound=1\n");
  FileStorage storage(dir.path());
  SettingsFile settings(storage);
  settings.open("saves.ini");
  settings.write("saves", "points", 0);
  settings.write("saves", "best_score", 9007199254740992.0);
  settings.write("saves", "sound", 0);
  settings.write("extra", "ratio", 0.1);
  settings.close();

  const std::string check =
      "python3 -c \""
      "import configparser, sys\n"
      "c = configparser.ConfigParser()\n"
      "c.read_file(open(sys.argv[1], encoding='utf-8'))\n"
      "s = c['saves']\n"
      "assert s['best_score'] == '9007199254740992', s['best_score']\n"
      "assert s.getint('points') == 0 and s.getint('sound') == 0\n"
      "assert c.getfloat('extra', 'ratio') == 0.1\n"
      "assert c['cloud']['id'] == 'abc'\n"
      "\" " +
      dir.path_of("saves.ini");
  EXPECT_EQ(std::system(check.c_str()), 0) << dir.get("saves.ini");
}

}  // namespace
}  // namespace zintra
