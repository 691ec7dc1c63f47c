/*
 * Checks the cache at a capacity of two: a hit returns the stored object itself and counts as a
 * use, and a third key pushes out the one used longest ago.
 */
#include "backends/sdl/lru_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace zintra {
namespace {

struct Name {
  std::string text;
  // Lets find compare a string_view with a stored key without building a Name.
  bool operator==(std::string_view probe) const { return text == probe; }
};

using Cache = LruCache<Name, std::unique_ptr<int>>;

TEST(LruCache, HitsReturnTheStoredValueUntilItIsTheStalest) {
  Cache cache(2);
  int* const first = cache.insert(Name{"a"}, std::make_unique<int>(1)).get();
  cache.insert(Name{"b"}, std::make_unique<int>(2));
  // This lookup makes "a" the more recent of the two.
  ASSERT_NE(cache.find(std::string_view("a")), nullptr);
  EXPECT_EQ(cache.find(std::string_view("a"))->get(), first);  // the same object, not a copy

  // "b" was used less recently than "a", so it goes.
  cache.insert(Name{"c"}, std::make_unique<int>(3));
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_EQ(cache.find(std::string_view("b")), nullptr);
  ASSERT_NE(cache.find(std::string_view("a")), nullptr);
  EXPECT_EQ(**cache.find(std::string_view("c")), 3);
  EXPECT_EQ(cache.find(std::string_view("missing")), nullptr);
}

}  // namespace
}  // namespace zintra
