// The studio logo splash, once per launch after the loading screen.
#include "content/game_context.h"
#include "screens/screens.h"
#include "screens/studio_logo.h"
#include "screens/view_entity.h"

namespace zintra {

void place_splash_screen(GameContext& context) {
  // First, so everything placed after it sees the view the display is given.
  context.create<ViewEntity>(0, 0);
  // In from the right, out to the left: the logo passes through in one direction.
  context.create<StudioLogo>(1360, 640);
}

}  // namespace zintra
