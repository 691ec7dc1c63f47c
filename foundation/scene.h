// The live entities of the shown screen, in creation order, with the screen's view.
//
// An entity that has nothing left to do but be drawn, like a dot left on the play field, may
// settle: from then on no phase visits it, it is drawn only while it is in view, and it is
// found by place (a grid), so a screen holding thousands of them costs what the few near the
// view and the spark cost. A settled entity promises to stay as it is: no alarm pending, no
// tween playing, no change of position, sprite, scale, angle, opacity or layer. Waking it
// makes it an ordinary entity again, in the phases from its next turn on.
//
// An entity may leave (remove): it stays for the rest of the frame and goes with the settling
// of dots at the frame's end, its tweens ending with it. Its slot stays empty, so the others
// keep their places and their creation order, and a handle to it finds nothing from then on.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "foundation/entity.h"
#include "foundation/spatial_grid.h"
#include "platform/types.h"

namespace zintra {

class Scene {
 public:
  // Ends every entity of the old screen and opens an empty one.
  void reset(std::uint32_t screen, double world_width, double world_height, const View& view);

  // Adds the entity; its create handler is the caller's to run.
  Entity& add(std::unique_ptr<Entity> entity);

  [[nodiscard]] Entity* find(EntityId id);
  // Slots, in creation order; the slot of an entity that has left is empty.
  [[nodiscard]] std::size_t size() const { return entities_.size(); }
  [[nodiscard]] bool live(std::size_t index) const { return entities_[index] != nullptr; }
  // A live slot's entity.
  [[nodiscard]] Entity& at(std::size_t index) { return *entities_[index]; }
  [[nodiscard]] const Entity& at(std::size_t index) const { return *entities_[index]; }

  // Marks the entity to leave at the end of the frame (apply_removals); a stale id is ignored.
  void remove(EntityId id);
  // Takes the entities marked to leave out of the scene; true when any left.
  bool apply_removals();

  // The first live entity of a kind, or nullptr. A first once found stays first until it
  // leaves: it is remembered.
  template <typename Kind>
  [[nodiscard]] Kind* first() {
    const std::type_info* type = &typeid(Kind);
    for (const auto& [known, index] : first_index_) {
      if (*known == *type) return static_cast<Kind*>(entities_[index].get());
    }
    for (std::size_t i = 0; i < entities_.size(); ++i) {
      if (!entities_[i]) continue;
      if (Kind* found = as<Kind>(*entities_[i])) {
        first_index_.emplace_back(type, i);
        return found;
      }
    }
    return nullptr;
  }

  [[nodiscard]] Entity* first_of_kind(std::string_view kind);

  // Every live entity of the kind, settled ones included, in creation order.
  template <typename Kind, typename Visit>
  void for_each(Visit&& visit) {
    for (std::size_t i = 0; i < entities_.size(); ++i) {
      if (!entities_[i]) continue;
      if (Kind* found = as<Kind>(*entities_[i])) visit(*found);
    }
  }

  // The entities of the kind that have not settled, in creation order.
  template <typename Kind, typename Visit>
  void for_each_awake(Visit&& visit) {
    const std::size_t count = entities_.size();
    for (std::size_t i = next_awake(0); i < count; i = next_awake(i + 1)) {
      if (Kind* found = as<Kind>(*entities_[i])) visit(*found);
    }
  }

  // The settled entities of the kind whose extent meets the region, in no set order.
  template <typename Kind, typename Visit>
  void for_each_settled_near(const Bounds& region, Visit&& visit) {
    settled_.query(region, [&](std::uint32_t index) {
      if (Kind* found = as<Kind>(*entities_[index])) visit(*found);
    });
  }

  // Takes the entity out of every phase; `extent` is where it can be seen or touched. An
  // entity too large or too far out for the grid stays awake.
  void settle(Entity& entity, const Bounds& extent);
  void wake(Entity& entity);
  [[nodiscard]] bool settled(const Entity& entity) const {
    return slots_[entity.id().index].settled;
  }

  [[nodiscard]] std::size_t awake_count() const { return awake_count_; }
  // The first entity at or after `index` that has not settled, or size() when there is none.
  [[nodiscard]] std::size_t next_awake(std::size_t index) const;
  // Adds the settled entities whose extent meets the region, by index, in no set order.
  void settled_in(const Bounds& region, std::vector<std::uint32_t>& out) const;
  // Drops the entities that settled during the frame from the list the phases walk.
  void forget_settled();

  [[nodiscard]] std::uint32_t screen() const { return screen_; }
  [[nodiscard]] double world_width() const { return world_width_; }
  [[nodiscard]] double world_height() const { return world_height_; }

  View view;
  Rgb clear_colour{255, 255, 255};

 private:
  // Entity kinds are final classes, so comparing types is exact and cheaper than a cast.
  template <typename Kind>
  static Kind* as(Entity& entity) {
    if constexpr (std::is_final_v<Kind>) {
      return typeid(entity) == typeid(Kind) ? static_cast<Kind*>(&entity) : nullptr;
    } else {
      return dynamic_cast<Kind*>(&entity);
    }
  }

  struct Slot {
    bool settled = false;
    bool listed = true;    // in awake_
    bool leaving = false;  // until the end of the frame
    std::uint32_t generation = 0;
    Bounds extent;  // while settled
  };

  std::vector<std::unique_ptr<Entity>> entities_;
  std::vector<Slot> slots_;  // by index, beside entities_
  std::vector<std::uint32_t> leaving_;
  // Indices of the entities the phases visit, ascending; those settled this frame leave it at
  // the frame's end.
  std::vector<std::uint32_t> awake_;
  std::size_t awake_count_ = 0;
  SpatialGrid settled_;
  std::vector<std::pair<const std::type_info*, std::size_t>> first_index_;
  std::uint32_t screen_ = 0;
  double world_width_ = 720;
  double world_height_ = 1280;
};

}  // namespace zintra
