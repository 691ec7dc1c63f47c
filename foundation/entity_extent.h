// Where an entity can be seen or touched: the box around its drawn image and its collision
// shape, as placed, scaled and turned.
#pragma once

#include "foundation/spatial_grid.h"
#include "platform/asset_manifest.h"

namespace zintra {

class Entity;

// A point at the entity's position when it has no sprite. Generous for a turned entity: the
// box then holds every way the image can turn about its origin.
[[nodiscard]] Bounds extent_of(const Entity& entity, const AssetManifest& assets);

}  // namespace zintra
