// A uniform grid over the world: finds the items near a rectangle without visiting the rest,
// however many there are and wherever they lie.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zintra {

// An axis-aligned rectangle in world pixels; edges that only touch count as meeting.
struct Bounds {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  [[nodiscard]] bool meets(const Bounds& other) const {
    return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
  }
};

class SpatialGrid {
 public:
  // False, and nothing stored, when the bounds are not finite or reach over too many cells:
  // such an item is not small and still, and the caller keeps it out of the grid.
  [[nodiscard]] bool insert(std::uint32_t item, const Bounds& bounds);
  // The bounds must be the ones the item was inserted with.
  void remove(std::uint32_t item, const Bounds& bounds);
  void clear();

  // Calls visit(item) once for each item whose bounds meet `region`, in no set order.
  template <typename Visit>
  void query(const Bounds& region, Visit&& visit) const;

 private:
  struct Entry {
    std::uint32_t item;
    Bounds bounds;
  };
  struct Cells {
    std::int32_t x0, y0, x1, y1;
  };
  using Key = std::uint64_t;

  [[nodiscard]] static Cells cells_of(const Bounds& bounds);
  [[nodiscard]] static Key key(std::int32_t x, std::int32_t y);
  [[nodiscard]] static std::int32_t key_x(Key key);
  [[nodiscard]] static std::int32_t key_y(Key key);
  // An item lying in several cells is reported by the first of them that the region covers.
  [[nodiscard]] static bool reports_here(const Entry& entry, const Cells& region, std::int32_t x,
                                         std::int32_t y);
  template <typename Visit>
  void visit_cell(const std::vector<Entry>& cell, const Bounds& region, const Cells& cells,
                  std::int32_t x, std::int32_t y, Visit& visit) const;

  std::unordered_map<Key, std::vector<Entry>> cells_;
};

template <typename Visit>
void SpatialGrid::visit_cell(const std::vector<Entry>& cell, const Bounds& region,
                             const Cells& cells, std::int32_t x, std::int32_t y,
                             Visit& visit) const {
  for (const Entry& entry : cell) {
    if (entry.bounds.meets(region) && reports_here(entry, cells, x, y)) visit(entry.item);
  }
}

template <typename Visit>
void SpatialGrid::query(const Bounds& region, Visit&& visit) const {
  const Cells cells = cells_of(region);
  const auto wide = static_cast<std::uint64_t>(std::int64_t{cells.x1} - cells.x0 + 1);
  const auto high = static_cast<std::uint64_t>(std::int64_t{cells.y1} - cells.y0 + 1);
  // A region larger than the occupied cells: looking at those is cheaper.
  if (wide * high > cells_.size()) {
    for (const auto& [k, cell] : cells_) {
      const std::int32_t x = key_x(k);
      const std::int32_t y = key_y(k);
      if (x < cells.x0 || x > cells.x1 || y < cells.y0 || y > cells.y1) continue;
      visit_cell(cell, region, cells, x, y, visit);
    }
    return;
  }
  for (std::int32_t y = cells.y0; y <= cells.y1; ++y) {
    for (std::int32_t x = cells.x0; x <= cells.x1; ++x) {
      const auto found = cells_.find(key(x, y));
      if (found != cells_.end()) visit_cell(found->second, region, cells, x, y, visit);
    }
  }
}

}  // namespace zintra
