// The settings file over real files: what a player's save folder goes through.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "backends/posix/file_storage.h"
#include "diagnostics/standard_error_log.h"
#include "services/settings_file.h"
#include "tests/settings/any_setting.h"
#include "tests/support/scratch_dir.h"

namespace zintra {
namespace {

// Where the settings file's messages go, as the back ends have them: standard error.
StandardErrorLog problems;

void store_best(SettingsFile& settings, double best) {
  settings.open("saves.ini");
  settings.write(saved::best_score, best);
  settings.close();
}

double stored_best(SettingsFile& settings) {
  settings.open("saves.ini");
  const double best = settings.read(saved::best_score);
  settings.close();
  return best;
}

TEST(SettingsOnDisk, BestScoreSurvivesARelaunch) {
  test::ScratchDir dir;
  {
    FileStorage storage(dir.path_of("save"));
    SettingsFile settings(storage, problems);
    EXPECT_EQ(stored_best(settings), 0);
    store_best(settings, 123456789);
  }
  FileStorage storage(dir.path_of("save"));
  SettingsFile settings(storage, problems);
  EXPECT_EQ(stored_best(settings), 123456789);
}

// What a path is on disk (type, mode, link text, contents), to show that a launch left it alone.
std::string fingerprint(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return "absent";
  std::string out = std::to_string(status.st_mode);
  if (S_ISLNK(status.st_mode)) {
    char link[4096] = {};
    const ssize_t length = ::readlink(path.c_str(), link, sizeof link);
    out.append(" -> ").append(link, length > 0 ? static_cast<std::size_t>(length) : 0);
  } else if (S_ISREG(status.st_mode)) {
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Appended piece by piece: g++ 12's -O3 sees a false overlap in a chain of operator+.
    out.append(" ").append(std::to_string(text.size())).append(" bytes, hash ");
    out.append(std::to_string(std::hash<std::string>{}(text)));
  }
  return out;
}

// Runs use while a watchdog waits: a use that blocks on a pipe at path is woken after a few
// seconds (by opening the pipe's other end) and reported, rather than stalling the suite.
bool returns_without_blocking(const std::string& path, const std::function<void()>& use) {
  std::atomic<bool> done = false;
  std::atomic<bool> woken = false;
  std::thread watchdog([&] {
    for (int tick = 0; tick < 50 && !done; ++tick)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (done) return;
    woken = true;
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
  });
  use();
  done = true;
  watchdog.join();
  return !woken;
}

std::string kept_message(std::string_view reason) {
  return "zintra: could not read saves.ini (" + std::string(reason) +
         "); playing on with defaults and leaving it untouched\n";
}

// One launch that reads defaults from a file it could not take in, keeps new values in memory
// and must not store them.
void launch_over_a_kept_file(const std::string& folder) {
  FileStorage storage(folder);
  SettingsFile settings(storage, problems);
  EXPECT_EQ(stored_best(settings), 0);
  store_best(settings, 50);
  EXPECT_EQ(stored_best(settings), 50);
  store_best(settings, 51);
}

struct KeptCase {
  const char* what;
  std::function<void(const test::ScratchDir&)> make;
  const char* reason;
};

TEST(SettingsOnDisk, AFileItCannotTakeInIsNeverReplaced) {
  const std::string ours = "; my notes\n[saves]\nbest_score = 8\n";
  const KeptCase cases[] = {
      {"over 256 KiB",
       [&](const test::ScratchDir& dir) {
         dir.put("saves.ini", ours + std::string(300 * 1024, '#') + "\n");
       },
       "larger than 256 KiB or not text"},
      {"over 4 MiB",
       [&](const test::ScratchDir& dir) {
         dir.put("saves.ini", ours + std::string(5 * 1024 * 1024, '#') + "\n");
       },
       "larger than 4 MiB"},
      {"binary", [&](const test::ScratchDir& dir) { dir.put("saves.ini", ours + '\0' + "\x01"); },
       "larger than 256 KiB or not text"},
      {"a folder",
       [](const test::ScratchDir& dir) {
         std::filesystem::create_directory(dir.path_of("saves.ini"));
       },
       "not a regular file"},
      {"a named pipe",
       [](const test::ScratchDir& dir) {
         ASSERT_EQ(::mkfifo(dir.path_of("saves.ini").c_str(), 0600), 0);
       },
       "not a regular file"},
      {"a link to a device",
       [](const test::ScratchDir& dir) {
         ASSERT_EQ(::symlink("/dev/null", dir.path_of("saves.ini").c_str()), 0);
       },
       "not a regular file"},
  };
  for (const KeptCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScratchDir dir;
    c.make(dir);
    const std::string path = dir.path_of("saves.ini");
    const std::string before = fingerprint(path);

    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(returns_without_blocking(path, [&] { launch_over_a_kept_file(dir.path()); }));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), kept_message(c.reason));
    EXPECT_EQ(fingerprint(path), before);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"saves.ini"});
  }
}

// Mode 000 keeps out only an ordinary user: as root, the launch runs in a child that becomes
// "nobody". Exit status 3: the child could not drop its rights.
int launch_as_ordinary_user(const std::string& folder) {
  if (::geteuid() != 0) {
    launch_over_a_kept_file(folder);
    return 0;
  }
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) return 3;
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(3);
    launch_over_a_kept_file(folder);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return 1;
  return WEXITSTATUS(status);
}

TEST(SettingsOnDisk, AFileItMayNotReadIsNeverReplaced) {
  test::ScratchDir dir;
  dir.put("saves.ini", "[saves]\nbest_score = 8\n");
  ASSERT_EQ(::chmod(dir.path_of("saves.ini").c_str(), 0), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);  // so that "nobody" may store beside it
  const std::string before = fingerprint(dir.path_of("saves.ini"));

  ::testing::internal::CaptureStderr();
  const int status = launch_as_ordinary_user(dir.path());
  const std::string messages = ::testing::internal::GetCapturedStderr();
  if (status == 3) GTEST_SKIP() << "cannot run as an ordinary user here";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(messages, kept_message(std::strerror(EACCES)));
  EXPECT_EQ(fingerprint(dir.path_of("saves.ini")), before);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"saves.ini"});
}

// Lines the game does not read keep every byte, whatever the encoding; a leading byte-order
// mark is read past and written back.
TEST(SettingsOnDisk, KeepsBytesItCannotDecodeAndAByteOrderMark) {
  const std::string cases[] = {
      "; caf\xE9, \xA9 2019\n[saves]\nbest_score = 8\n",
      "[saves]\nbest_score = 8\n[cloud]\nname = Jos\xE9\n\xFF\xFE\n",
      "\xEF\xBB\xBF[saves]\r\nbest_score = 8\r\nsound = 0\r\n",
      "\xEF\xBB\xBF; Z\xFCrich\n[saves]\nbest_score = 8\n",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    test::ScratchDir dir;
    dir.put("saves.ini", text);
    FileStorage storage(dir.path());
    SettingsFile settings(storage, problems);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(stored_best(settings), 8);
    store_best(settings, 9);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    std::string expected = text;
    expected.replace(expected.find("best_score = 8"), 14, "best_score = 9");
    EXPECT_EQ(dir.get("saves.ini"), expected);
  }
}

TEST(SettingsOnDisk, UnwritableFolderKeepsTheGameGoingFromMemory) {
  test::ScratchDir dir;
  dir.put("file", "");
  FileStorage storage(dir.path_of("file/save"));
  SettingsFile settings(storage, problems);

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
  SettingsFile settings(storage, problems);
  settings.open("saves.ini");
  settings.write(saved::points, 0);
  settings.write(saved::best_score, 9007199254740992.0);
  settings.write(saved::sound, 0);
  settings.write(any_setting("extra", "ratio"), 0.1);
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
