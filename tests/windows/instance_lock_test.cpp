// One game at a time on Windows, run under Windows (or Wine): the lock in the data folder and
// the event a later launch sets.
#include "backends/windows/instance_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "backends/windows/temporary_folder.h"

namespace zintra {
namespace {

using Outcome = InstanceLock::Outcome;

TEST(InstanceLock, TheFirstLaunchHoldsItAndHearsEachLaterOne) {
  const std::string folder = make_temporary_folder();
  ASSERT_FALSE(folder.empty());
  auto game = std::make_unique<InstanceLock>(folder);
  ASSERT_EQ(game->outcome(), Outcome::held) << game->problem();
  std::future<bool> heard = std::async(std::launch::async, [&] { return game->wait_for_call(); });

  const InstanceLock second(folder);
  EXPECT_EQ(second.outcome(), Outcome::called_holder);
  EXPECT_EQ(second.problem(), "");
  EXPECT_TRUE(heard.get());
  // Calls made while the game was busy are heard as one; it then waits again, until stopped.
  { const InstanceLock third(folder), fourth(folder); }
  EXPECT_TRUE(game->wait_for_call());
  heard = std::async(std::launch::async, [&] { return game->wait_for_call(); });
  game->stop();
  EXPECT_FALSE(heard.get());

  // Once the game has gone, the next launch is the game; another folder is another player's.
  game.reset();
  const InstanceLock next(folder);
  EXPECT_EQ(next.outcome(), Outcome::held) << next.problem();
  const std::string other = make_temporary_folder();
  const InstanceLock elsewhere(other);
  EXPECT_EQ(elsewhere.outcome(), Outcome::held) << elsewhere.problem();

  const InstanceLock nowhere(folder + "\\gone");
  EXPECT_EQ(nowhere.outcome(), Outcome::unavailable);
  EXPECT_NE(nowhere.problem(), "");
}

}  // namespace
}  // namespace zintra
