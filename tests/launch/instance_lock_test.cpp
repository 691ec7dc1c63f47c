// One game at a time: the lock in the data folder, and the call a later launch makes.
#include "backends/posix/instance_lock.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>

#include "tests/support/scratch_dir.h"

namespace zintra {
namespace {

using Outcome = InstanceLock::Outcome;

TEST(InstanceLock, TheFirstLaunchHoldsItAndHearsEachLaterOne) {
  test::ScratchDir dir;
  auto game = std::make_unique<InstanceLock>(dir.path());
  ASSERT_EQ(game->outcome(), Outcome::held) << game->problem();
  std::future<bool> heard = std::async(std::launch::async, [&] { return game->wait_for_call(); });

  const InstanceLock second(dir.path());
  EXPECT_EQ(second.outcome(), Outcome::called_holder);
  EXPECT_EQ(second.problem(), "");
  EXPECT_TRUE(heard.get());
  // Calls made while the game was busy are heard as one; it then waits again, until stopped.
  { const InstanceLock third(dir.path()), fourth(dir.path()); }
  EXPECT_TRUE(game->wait_for_call());
  heard = std::async(std::launch::async, [&] { return game->wait_for_call(); });
  game->stop();
  EXPECT_FALSE(heard.get());
  EXPECT_FALSE(game->wait_for_call());

  // Once the game has gone, the next launch is the game.
  game.reset();
  const InstanceLock next(dir.path());
  EXPECT_EQ(next.outcome(), Outcome::held) << next.problem();
}

TEST(InstanceLock, WithoutAFolderTheLaunchPlaysOnItsOwn) {
  test::ScratchDir dir;
  dir.put("instance.call", "a file where the FIFO goes");
  const struct {
    const char* what;
    std::string folder;
  } cases[] = {{"no folder", dir.path_of("gone")}, {"no FIFO", dir.path()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InstanceLock lock(c.folder);
    EXPECT_EQ(lock.outcome(), Outcome::unavailable);
    EXPECT_NE(lock.problem(), "");
    EXPECT_FALSE(lock.wait_for_call());
  }
}

}  // namespace
}  // namespace zintra
