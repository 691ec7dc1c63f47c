// The game-over screen: the finished run's score, retry, home and the two shares. Everything
// shows and answers from the first frame.
#include "content/game_context.h"
#include "screens/back_gameover.h"
#include "screens/fb.h"
#include "screens/highscore.h"
#include "screens/retry.h"
#include "screens/screens.h"
#include "screens/twitter.h"
#include "screens/view_entity.h"

namespace zintra {

void place_gameover(GameContext& context) {
  // First, so everything placed after it sees the view the display is given.
  context.create<ViewEntity>(0, 0);
  context.create<Highscore>(0, 0);
  // Under the score, in the middle of the world; it never moves.
  context.create<Retry>(360, 790);
  context.create<BackGameover>(0, 0);
  context.create<Fb>(0, 0);
  context.create<Twitter>(0, 0);
}

}  // namespace zintra
