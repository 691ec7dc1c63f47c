/*
 * Resets the shared game state at the start of a run and draws the running score. Creation puts
 * the run's values back to their starting numbers, restores the palette, reads the best score from
 * the settings file and then prepares the display. Drawing depends on a player entity being in the
 * scene: without one only the white clear colour is set.
 */
#include "play/globals.h"

#include <string>
#include "content/asset_names.h"

#include "content/game_context.h"
#include "content/game_state.h"
#include "content/ink.h"
#include "services/settings_file.h"

namespace zintra {
namespace {

// The defaults in GameState are the source of these colours, so a changed default reaches the next
// reset.
void reset_palette(GameState& s) {
  const GameState fresh;
  s.blue = fresh.blue;
  s.green = fresh.green;
  s.orange = fresh.orange;
  s.pink = fresh.pink;
  s.purple = fresh.purple;
  s.red = fresh.red;
  s.teal = fresh.teal;
  s.yellow = fresh.yellow;
}

void set_up_display(Display& display) {
  display.set_power_saving(false);
  display.set_double_tap_translation(false);
  if (const int antialias = antialias_for_levels(display.multisampling_levels())) {
    display.reset(antialias, false);
  }
}

}  // namespace

int antialias_for_levels(int levels) {
  // Whole sums are matched, not single levels: 6, which is 2 + 4, gives 4. A sum with no case
  // gives 0, and set_up_display then skips the reset.
  switch (levels) {
    case 2:
      return 2;
    case 6:
      return 4;
    case 12:
      return 8;
    default:
      return 0;
  }
}

void Globals::create(GameContext& context) {
  GameState& s = context.game_state;
  context.settings.open(saves_file);
  s.game_started = 0;
  s.current_color = -1;
  s.powerup = 0;
  s.delta = 0;
  s.circuit_speed = 0;
  s.aim_speed = 4;
  s.points = 0;
  s.best_score = context.settings.read(saved::best_score);
  s.best_score_social = 0;
  s.angle_dir = 0;
  s.move = 0;
  s.tesla_color = Rgb{0, 0, 0};
  reset_palette(s);
  context.settings.close();
  set_up_display(context.platform.display);
}

void Globals::draw(GameContext& context) {
  // The score belongs to the play field, which is there exactly while a spark is.
  if (context.scene.first_of_kind("player") == nullptr) {
    context.scene.clear_colour = Rgb{255, 255, 255};
    return;
  }
  depth = -5000;
  const View& v = context.scene.view;
  Painter& p = context.painter;
  p.set_font(Font::font_score);
  p.set_colour(ink);
  p.set_halign(HAlign::center);
  p.set_valign(VAlign::middle);
  p.text(v.left + v.width / 2, v.top + 75,
         std::to_string(static_cast<long long>(context.game_state.points)));
  context.scene.clear_colour = Rgb{255, 255, 255};
}

}  // namespace zintra
