// A reference to an entity that goes stale when the entity leaves or its screen closes, instead
// of dangling.
#pragma once

#include <cstdint>

namespace zintra {

struct EntityId {
  std::uint32_t screen = 0;  // 0: no entity
  std::uint32_t index = 0;
  // The slot's generation when the entity came: a slot whose entity left has moved on.
  std::uint32_t generation = 0;
  friend bool operator==(const EntityId&, const EntityId&) = default;
};

}  // namespace zintra
