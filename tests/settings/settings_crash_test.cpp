// Kills a process that keeps storing the settings file, hundreds of times at random moments,
// and checks that every kill leaves either the old file or the new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <thread>

#include "services/ini_document.h"
#include "tests/support/scratch_dir.h"

namespace zintra {
namespace {

// The loop ends at whichever limit comes first, so a slow machine makes fewer kills instead of
// running longer.
constexpr int max_kills = 300;
constexpr auto time_budget = std::chrono::seconds(10);
// Placed ahead of the saves section, so the file must still begin with exactly these bytes after
// each kill.
const std::string foreign_lines = "; notes the game must keep\n[cloud]\nid = 7\n";

// The writer is built next to this test.
std::string writer_path() {
  char self[4096] = {};
  // One byte is held back so that the buffer stays zero-terminated. If the link cannot be read,
  // the path is empty and the result is the bare program name, which the access check in the test
  // then examines.
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  const std::string path(self, length > 0 ? static_cast<std::size_t>(length) : 0);
  return path.substr(0, path.rfind('/') + 1) + "settings_writer";
}

pid_t start_writer(const std::string& writer, const std::string& dir) {
  pid_t pid = 0;
  // posix_spawn takes pointers to writable characters, so the arguments are copied into strings
  // that live until the call returns.
  std::string program = writer;
  std::string argument = dir;
  char* const argv[] = {program.data(), argument.data(), nullptr};
  EXPECT_EQ(::posix_spawn(&pid, writer.c_str(), nullptr, nullptr, argv, environ), 0);
  return pid;
}

void kill_writer(pid_t pid) {
  ::kill(pid, SIGKILL);
  // Waiting makes sure that the writer is gone before its file is examined, and leaves no zombie
  // behind.
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;
}

long temporaries_in(const test::ScratchDir& dir) {
  const auto names = dir.names();
  return std::count_if(names.begin(), names.end(),
                       [](const std::string& name) { return name.starts_with(".saves.ini.tmp."); });
}

TEST(SettingsCrash, KilledStoreLeavesTheOldOrTheNewBest) {
  const std::string writer = writer_path();
  ASSERT_EQ(::access(writer.c_str(), X_OK), 0) << writer;
  test::ScratchDir dir;
  dir.put("saves.ini", foreign_lines + "[saves]\nbest_score = 0\nsound = 0\n");

  const unsigned seed = std::random_device{}();
  // The seed differs on each run, so a failure prints it to let the delays be repeated.
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Up to 15 milliseconds, so a kill can land before the first store as well as in the middle of a
  // later one.
  std::uniform_int_distribution<int> delay_us(0, 15000);

  double last_best = 0;
  int kills = 0;
  const auto deadline = std::chrono::steady_clock::now() + time_budget;
  while (kills < max_kills && std::chrono::steady_clock::now() < deadline) {
    const pid_t pid = start_writer(writer, dir.path());
    // Must stop the test here: a kill with process id 0 would signal this test's own process
    // group.
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    kill_writer(pid);
    ++kills;

    // The next writer's FileStorage removes the orphan, so there is never more than one.
    EXPECT_LE(temporaries_in(dir), 1);
    const std::string text = dir.get("saves.ini");
    const Result<IniDocument> document = IniDocument::parse(text);
    ASSERT_TRUE(document.ok()) << text;
    const std::optional<double> best = document->number("saves", "best_score");
    ASSERT_TRUE(best.has_value()) << "kill " << kills << ":\n" << text;
    EXPECT_EQ(*best, std::trunc(*best)) << text;
    // An equal value is allowed, because a writer may be killed before it stores anything new.
    ASSERT_GE(*best, last_best) << "a store went back in time:\n" << text;
    EXPECT_EQ(document->number("saves", "sound"), 0) << text;
    EXPECT_TRUE(text.starts_with(foreign_lines)) << text;
    last_best = *best;
  }
  // Without this, a writer that never stored would pass all the checks above.
  EXPECT_GT(last_best, 0) << "the writer never stored anything in " << kills << " runs";
  std::printf("%d kills, best_score reached %.0f\n", kills, last_best);
}

}  // namespace
}  // namespace zintra
