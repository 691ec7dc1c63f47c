/*
 * Starts analytics as the entity is created and does nothing else.
 */
#include "screens/analytics_entity.h"

#include "services/game_services_calls.h"

namespace zintra {

void AnalyticsEntity::create(GameContext& context) {
  start_analytics(context);
}

}  // namespace zintra
