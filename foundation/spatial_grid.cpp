/*
 * Files a copy of each item's bounds under every cell its box touches, in a hash map keyed by
 * packed cell coordinates. Insertion, removal and queries all get their cells from cells_of, so
 * equal bounds lead back to the same cells. An item can sit in several cells, and reports_here
 * picks the one that reports it.
 */
#include "foundation/spatial_grid.h"

#include <algorithm>
#include <cmath>

namespace zintra {
namespace {

// About a third of a view across: a view meets a few dozen cells, a dot one to four.
constexpr double cell_size = 256;
constexpr std::uint64_t most_cells_per_item = 16;
// Far past any place play reaches, and well inside the cell numbers' range.
constexpr double farthest_cell = 1 << 30;

// Rounds down, so -1 falls in cell -1 and 255 in cell 0. Clamping comes before the cast, which is
// undefined for values out of range; the negated test also catches NaN.
std::int32_t cell_of(double coordinate) {
  const double cell = std::floor(coordinate / cell_size);
  if (!(cell > -farthest_cell)) return -static_cast<std::int32_t>(farthest_cell);
  if (cell > farthest_cell) return static_cast<std::int32_t>(farthest_cell);
  return static_cast<std::int32_t>(cell);
}

bool finite(const Bounds& b) {
  return std::isfinite(b.left) && std::isfinite(b.top) && std::isfinite(b.right) &&
         std::isfinite(b.bottom);
}

}  // namespace

SpatialGrid::Cells SpatialGrid::cells_of(const Bounds& bounds) {
  return Cells{cell_of(bounds.left), cell_of(bounds.top), cell_of(bounds.right),
               cell_of(bounds.bottom)};
}

SpatialGrid::Key SpatialGrid::key(std::int32_t x, std::int32_t y) {
  // y passes through an unsigned type so that a negative value does not spread its sign bits over
  // x.
  return (static_cast<Key>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

std::int32_t SpatialGrid::key_x(Key key) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(key >> 32));
}

std::int32_t SpatialGrid::key_y(Key key) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(key & 0xFFFFFFFFu));
}

bool SpatialGrid::reports_here(const Entry& entry, const Cells& region, std::int32_t x,
                               std::int32_t y) {
  const Cells own = cells_of(entry.bounds);
  // An item over columns 2 to 4 is reported from column 3 when the region starts there, and from
  // column 2 when the region starts at 0; rows work alike.
  return x == std::max(own.x0, region.x0) && y == std::max(own.y0, region.y0);
}

bool SpatialGrid::insert(std::uint32_t item, const Bounds& bounds) {
  if (!finite(bounds) || bounds.right < bounds.left || bounds.bottom < bounds.top) return false;
  const Cells cells = cells_of(bounds);
  // Both ends count: 250 to 260 touches cells 0 and 1, so wide is 2. Clamped cells can lie 2^31
  // apart, too far for 32 bits.
  const auto wide = static_cast<std::uint64_t>(std::int64_t{cells.x1} - cells.x0 + 1);
  const auto high = static_cast<std::uint64_t>(std::int64_t{cells.y1} - cells.y0 + 1);
  if (wide * high > most_cells_per_item) return false;
  for (std::int32_t y = cells.y0; y <= cells.y1; ++y) {
    for (std::int32_t x = cells.x0; x <= cells.x1; ++x)
      cells_[key(x, y)].push_back(Entry{item, bounds});
  }
  return true;
}

void SpatialGrid::remove(std::uint32_t item, const Bounds& bounds) {
  const Cells cells = cells_of(bounds);
  for (std::int32_t y = cells.y0; y <= cells.y1; ++y) {
    for (std::int32_t x = cells.x0; x <= cells.x1; ++x) {
      const auto found = cells_.find(key(x, y));
      if (found == cells_.end()) continue;
      std::vector<Entry>& cell = found->second;
      std::erase_if(cell, [item](const Entry& entry) { return entry.item == item; });
      // Dropping empty cells keeps cells_.size() the number of occupied ones, which query compares
      // with the region's cell count to choose its path.
      if (cell.empty()) cells_.erase(found);
    }
  }
}

void SpatialGrid::clear() {
  // A fresh map: clear() would keep the old run's buckets.
  cells_ = {};
}

}  // namespace zintra
