// The start menu: title, play, the settings panel, and the leaderboard and rate buttons.
#include "content/game_context.h"
#include "content/music_rule.h"
#include "screens/back.h"
#include "screens/info.h"
#include "screens/leaderboard.h"
#include "screens/play_button.h"
#include "screens/rate_game.h"
#include "screens/screens.h"
#include "screens/settings.h"
#include "screens/sound_entity.h"
#include "screens/start_menu_layout.h"
#include "screens/title.h"
#include "screens/version.h"
#include "screens/view_entity.h"

namespace zintra {

void place_start_menu(GameContext& context) {
  namespace layout = start_menu_layout;
  // First, so everything placed after it sees the view the display is given.
  context.create<ViewEntity>(0, 0);
  context.create<Title>(360, layout::title_y);
  context.create<PlayButton>(layout::play_rest_x, layout::play_y);
  // The corner buttons and the badge take their places at the view's edges themselves.
  context.create<Settings>(0, 0);
  context.create<Leaderboard>(0, 0);
  context.create<RateGame>(0, 0);
  context.create<Info>(0, 0);
  context.create<Version>(360, layout::version_y);
  // Loads the sound setting, which the start routine's music rule below depends on.
  context.create<SoundEntity>(layout::panel_closed_x, layout::sound_y);
  context.create<Back>(layout::panel_closed_x, 0);
}

void start_start_menu(GameContext& context) {
  music_rule(context);
}

}  // namespace zintra
