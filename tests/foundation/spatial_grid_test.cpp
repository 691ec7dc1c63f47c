/*
 * Checks that SpatialGrid reports the items whose bounds meet a region, each of them once, and
 * that it refuses bounds that are not finite or are too large.
 */
#include "foundation/spatial_grid.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace zintra::test {
namespace {

std::vector<std::uint32_t> found_in(const SpatialGrid& grid, const Bounds& region) {
  std::vector<std::uint32_t> found;
  grid.query(region, [&](std::uint32_t item) { found.push_back(item); });
  // Sorting frees the comparison from the order in which cells are visited. Duplicates are kept,
  // so an item reported once for each cell it covers would fail.
  std::sort(found.begin(), found.end());
  return found;
}

TEST(SpatialGrid, FindsEachItemMeetingTheRegionOnce) {
  SpatialGrid grid;
  ASSERT_TRUE(grid.insert(0, {10, 10, 20, 20}));
  ASSERT_TRUE(grid.insert(1, {250, 250, 262, 262}));  // over a corner of four cells
  ASSERT_TRUE(grid.insert(2, {-300, -40, -260, -1}));
  ASSERT_TRUE(grid.insert(3, {1e6, 1e6, 1e6 + 40, 1e6 + 40}));
  const struct {
    Bounds region;
    std::vector<std::uint32_t> items;
  } cases[] = {
      {{0, 0, 300, 300}, {0, 1}},
      {{256, 256, 257, 257}, {1}},
      {{20, 20, 20, 20}, {0}},   // touching counts
      {{21, 21, 249, 249}, {}},  // in the cells, but meeting neither
      {{-1000, -1000, 1000, 1000}, {0, 1, 2}},
      {{-1e12, -1e12, 1e12, 1e12}, {0, 1, 2, 3}},  // more cells than are used
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.region.left);
    EXPECT_EQ(found_in(grid, row.region), row.items);
  }
  // The bounds are the ones given to insert. Item 1 lies in four cells, all within the region
  // queried next, so a copy left in one of them would be found.
  grid.remove(1, {250, 250, 262, 262});
  EXPECT_EQ(found_in(grid, {0, 0, 300, 300}), std::vector<std::uint32_t>{0});
}

TEST(SpatialGrid, RefusesWhatIsNotSmallAndFinite) {
  SpatialGrid grid;
  EXPECT_FALSE(grid.insert(0, {NAN, 0, 10, 10}));
  EXPECT_FALSE(grid.insert(1, {0, 0, INFINITY, 10}));
  EXPECT_FALSE(grid.insert(2, {0, 0, 5000, 10}));
  // A refused insert has to leave nothing behind, not even in part.
  EXPECT_TRUE(found_in(grid, {-1e12, -1e12, 1e12, 1e12}).empty());
}

}  // namespace
}  // namespace zintra::test
