// The studio logo splash, once per launch after the loading screen.
#include "game/game_context.h"
#include "screens/screens.h"
#include "screens/studio_logo.h"
#include "screens/view_entity.h"

namespace zintra {

void place_splash_screen(GameContext& context) {
  // In from the right, out to the left: the logo passes through in one direction.
  context.create<StudioLogo>(1360, 640);
  context.create<ViewEntity>(0, 0);
}

}  // namespace zintra
