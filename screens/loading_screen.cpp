// The loading screen: the first of every launch.
#include "content/game_context.h"
#include "screens/analytics_entity.h"
#include "screens/loading.h"
#include "screens/screens.h"
#include "screens/view_entity.h"

namespace zintra {

void place_loading_screen(GameContext& context) {
  // First, so everything placed after it sees the view the display is given.
  context.create<ViewEntity>(0, 0);
  context.create<Loading>(0, 0);
  // Analytics starts here, once per launch, well before the first event can be sent.
  context.create<AnalyticsEntity>(0, 0);
}

}  // namespace zintra
