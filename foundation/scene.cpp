/*
 * Stores entities and their slots side by side by index, and erases neither before the next reset,
 * so an index keeps its meaning for a whole screen. Settling and waking update the grid and
 * awake_count_ at once, but a settled index stays in awake_ until forget_settled or apply_removals
 * prunes it. Removal also has two steps: remove only marks, and apply_removals destroys.
 */
#include "foundation/scene.h"

namespace zintra {

void Scene::reset(std::uint32_t screen, double world_width, double world_height,
                  const View& initial_view) {
  entities_.clear();
  slots_.clear();
  leaving_.clear();
  awake_.clear();
  awake_count_ = 0;
  settled_.clear();
  first_index_.clear();
  // Slots restart at index 0 and generation 0, so old ids go stale only if this number differs
  // from theirs.
  screen_ = screen;
  world_width_ = world_width;
  world_height_ = world_height;
  view = initial_view;
  clear_colour = Rgb{255, 255, 255};
}

Entity& Scene::add(std::unique_ptr<Entity> entity) {
  const auto index = static_cast<std::uint32_t>(entities_.size());
  entity->set_id(EntityId{screen_, index});
  entities_.push_back(std::move(entity));
  slots_.emplace_back();
  awake_.push_back(index);
  ++awake_count_;
  return *entities_.back();
}

void Scene::settle(Entity& entity, const Bounds& extent) {
  Slot& slot = slots_[entity.id().index];
  // The grid is asked last: an entity already settled must not be inserted twice, and one the grid
  // refuses stays awake.
  if (slot.settled || !settled_.insert(entity.id().index, extent)) return;
  slot.settled = true;
  slot.extent = extent;
  --awake_count_;
}

void Scene::wake(Entity& entity) {
  const std::uint32_t index = entity.id().index;
  Slot& slot = slots_[index];
  if (!slot.settled) return;
  settled_.remove(index, slot.extent);
  slot.settled = false;
  ++awake_count_;
  // An entity settled and woken within one frame is still in awake_, and a second entry would have
  // it visited twice. Otherwise it goes in at its sorted place, which next_awake's binary search
  // needs.
  if (!slot.listed) {
    awake_.insert(std::lower_bound(awake_.begin(), awake_.end(), index), index);
    slot.listed = true;
  }
}

// With awake_ holding 2, 5 and 9 and 5 settled, a search from 3 lands on 5, skips it and returns
// 9.
std::size_t Scene::next_awake(std::size_t index) const {
  auto at = std::lower_bound(awake_.begin(), awake_.end(), index);
  while (at != awake_.end() && slots_[*at].settled)
    ++at;
  return at == awake_.end() ? entities_.size() : *at;
}

void Scene::settled_in(const Bounds& region, std::vector<std::uint32_t>& out) const {
  settled_.query(region, [&out](std::uint32_t index) { out.push_back(index); });
}

void Scene::forget_settled() {
  std::erase_if(awake_, [this](std::uint32_t index) {
    Slot& slot = slots_[index];
    slot.listed = !slot.settled;
    return slot.settled;
  });
}

Entity* Scene::find(EntityId id) {
  if (id.screen != screen_ || id.index >= entities_.size()) return nullptr;
  if (slots_[id.index].generation != id.generation) return nullptr;
  return entities_[id.index].get();
}

Entity* Scene::first_of_kind(std::string_view kind) {
  for (auto& entity : entities_) {
    if (entity && entity->kind() == kind) return entity.get();
  }
  return nullptr;
}

void Scene::remove(EntityId id) {
  if (find(id) == nullptr) return;
  Slot& slot = slots_[id.index];
  if (slot.leaving) return;
  slot.leaving = true;
  leaving_.push_back(id.index);
}

bool Scene::apply_removals() {
  if (leaving_.empty()) return false;
  for (const std::uint32_t index : leaving_) {
    Slot& slot = slots_[index];
    if (slot.settled) {
      settled_.remove(index, slot.extent);
    } else {
      --awake_count_;
    }
    slot.settled = false;
    slot.listed = false;
    slot.leaving = false;
    ++slot.generation;
    entities_[index].reset();
    // A remembered first must go too, or first() would return the emptied slot as null instead of
    // searching on.
    std::erase_if(first_index_, [index](const auto& known) { return known.second == index; });
  }
  std::erase_if(awake_, [this](std::uint32_t index) { return !entities_[index]; });
  leaving_.clear();
  return true;
}

}  // namespace zintra
