// The live entities of the shown screen, in creation order, with the screen's view.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "foundation/entity.h"
#include "platform/types.h"

namespace zintra {

class Scene {
 public:
  // Ends every entity of the old screen and opens an empty one.
  void reset(std::uint32_t screen, double world_width, double world_height, const View& view);

  // Adds the entity; its create handler is the caller's to run.
  Entity& add(std::unique_ptr<Entity> entity);

  [[nodiscard]] Entity* find(EntityId id);
  [[nodiscard]] std::size_t size() const { return entities_.size(); }
  [[nodiscard]] Entity& at(std::size_t index) { return *entities_[index]; }
  [[nodiscard]] const Entity& at(std::size_t index) const { return *entities_[index]; }

  // The first live entity of a kind, or nullptr. Entities stay for the whole screen, so a
  // first once found stays first: it is remembered.
  template <typename Kind>
  [[nodiscard]] Kind* first() {
    const std::type_info* type = &typeid(Kind);
    for (const auto& [known, index] : first_index_) {
      if (*known == *type) return static_cast<Kind*>(entities_[index].get());
    }
    for (std::size_t i = 0; i < entities_.size(); ++i) {
      if (Kind* found = as<Kind>(*entities_[i])) {
        first_index_.emplace_back(type, i);
        return found;
      }
    }
    return nullptr;
  }

  [[nodiscard]] Entity* first_of_kind(std::string_view kind);

  template <typename Kind, typename Visit>
  void for_each(Visit&& visit) {
    for (std::size_t i = 0; i < entities_.size(); ++i) {
      if (Kind* found = as<Kind>(*entities_[i])) visit(*found);
    }
  }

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

  std::vector<std::unique_ptr<Entity>> entities_;
  std::vector<std::pair<const std::type_info*, std::size_t>> first_index_;
  std::uint32_t screen_ = 0;
  double world_width_ = 720;
  double world_height_ = 1280;
};

}  // namespace zintra
