/*
 * Draws the finished run's points and a banner above them, and does its saving from inside the
 * draw. Each draw reads the stored best into the game state, then writes the run's points over it
 * if they beat the best the run started with. The step only passes the two timers on to
 * score_posting.
 */
#include "screens/highscore.h"

#include <string>
#include "content/asset_names.h"

#include "content/game_context.h"
#include "content/game_state.h"
#include "content/ink.h"
#include "screens/verdict_word.h"
#include "screens/view_edges.h"
#include "services/game_services_calls.h"
#include "services/settings_file.h"

namespace zintra {

void Highscore::create(GameContext& /*context*/) {
  android_hs_timer = 0;
  ios_hs_timer = 0;
  highscore_sent = 0;
}

void Highscore::step(GameContext& context) {
  score_posting(context, android_hs_timer, ios_hs_timer);
}

void Highscore::draw(GameContext& context) {
  const ViewEdges view = edges_of(context.scene.view);
  Painter& p = context.painter;
  p.set_colour(ink);
  p.set_halign(HAlign::center);
  p.set_valign(VAlign::middle);
  p.set_font(Font::font_score_gameover);
  // The cast drops any fraction, so 12.7 points are drawn as 12.
  p.text(view.centre_x, view.centre_y - 200,
         std::to_string(static_cast<long long>(context.game_state.points)));
  const bool new_best = refresh_best(context);
  p.set_font(Font::font_highscore);
  p.text(view.centre_x, view.centre_y - 325,
         new_best ? std::string_view("NEW HIGHSCORE!") : verdict_word(context.game_state.points));
}

bool Highscore::refresh_best(GameContext& context) {
  SettingsFile& settings = context.settings;
  settings.open(saves_file);
  // Read before the store below, so after a new best this holds the old best for one frame.
  context.game_state.best_score_social = settings.read(saved::best_score);
  // best_score stays as the run started, so a new best stays new for the whole visit.
  const bool new_best = context.game_state.points > context.game_state.best_score;
  // Strictly greater: equalling the best is no new best. With an old best of 10 and 15 points, the
  // first draw reads 10 and stores 15, and later draws read 15 back.
  if (new_best) {
    if (highscore_sent == 0) {
      send_highscore_event(context, context.game_state.points);
      highscore_sent = 1;
    }
    // Must stay between the open and the close, and after the read above.
    settings.write(saved::best_score, context.game_state.points);
  }
  settings.close();
  return new_best;
}

void Highscore::fields(std::vector<Field>& out) const {
  out.push_back({"android_hs_timer", android_hs_timer});
  out.push_back({"ios_hs_timer", ios_hs_timer});
  out.push_back({"highscore_sent", highscore_sent});
}

}  // namespace zintra
