// The game's state as named fields, walked the same way by the state dump and the state
// checksum, so the two cannot drift apart: what the dump shows, the checksum covers.
#pragma once

#include <optional>
#include <vector>

#include "foundation/entity.h"
#include "game/zintra_game.h"
#include "play/spawner.h"

namespace zintra {

// Every field of game_state, then the spawn point's working fields under the names they have
// always had in the dump (0 while no spawn point stands).
template <typename NumberVisitor, typename ColourVisitor>
void visit_game_state_fields(ZintraGame& game, NumberVisitor&& number, ColourVisitor&& colour) {
  visit_fields(game.game_state(), number, colour);
  const Spawner* spawner = game.runtime().scene().first<Spawner>();
  const Spawner absent;
  (spawner != nullptr ? *spawner : absent).visit_working_fields(number);
}

// An entity's fields: those every entity has (its sprite apart, as it is an id or none), then
// its kind's own. `own` is a scratch list, reused from entity to entity.
template <typename CommonVisitor, typename SpriteVisitor, typename OwnVisitor>
void visit_entity_fields(const Entity& e, std::vector<Field>& own, CommonVisitor&& common,
                         SpriteVisitor&& sprite, OwnVisitor&& kind_field) {
  common("x", e.x);
  common("y", e.y);
  common("depth", e.depth);
  sprite(e.sprite);
  common("scale_x", e.scale_x);
  common("scale_y", e.scale_y);
  common("angle", e.angle);
  common("alpha", e.alpha);
  own.clear();
  e.fields(own);
  for (const Field& field : own)
    kind_field(field.name, field.value);
}

}  // namespace zintra
