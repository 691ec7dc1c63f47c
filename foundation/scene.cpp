#include "foundation/scene.h"

namespace zintra {

void Scene::reset(std::uint32_t screen, double world_width, double world_height,
                  const View& initial_view) {
  entities_.clear();
  first_index_.clear();
  screen_ = screen;
  world_width_ = world_width;
  world_height_ = world_height;
  view = initial_view;
  clear_colour = Rgb{255, 255, 255};
}

Entity& Scene::add(std::unique_ptr<Entity> entity) {
  entity->set_id(EntityId{screen_, static_cast<std::uint32_t>(entities_.size())});
  entities_.push_back(std::move(entity));
  return *entities_.back();
}

Entity* Scene::find(EntityId id) {
  if (id.screen != screen_ || id.index >= entities_.size()) return nullptr;
  return entities_[id.index].get();
}

Entity* Scene::first_of_kind(std::string_view kind) {
  for (auto& entity : entities_) {
    if (entity->kind() == kind) return entity.get();
  }
  return nullptr;
}

}  // namespace zintra
