/*
 * Counts steps up to the change to the splash screen and draws a centred word meanwhile; create
 * also starts Facebook.
 */
#include "screens/loading.h"

#include "content/asset_names.h"
#include "content/game_context.h"
#include "content/ink.h"
#include "screens/view_edges.h"
#include "services/sharing.h"

namespace zintra {

void Loading::create(GameContext& context) {
  start_facebook(context);
  timer = 0;
}

void Loading::step(GameContext& context) {
  timer += 1;
  // The first step makes timer 1, so the change is asked for in the 200th.
  if (timer >= 200) context.go_to(ScreenId::splash_screen);
}

void Loading::draw(GameContext& context) {
  const ViewEdges view = edges_of(context.scene.view);
  Painter& p = context.painter;
  p.set_font(Font::font_score);
  p.set_colour(ink);
  p.set_halign(HAlign::center);
  p.set_valign(VAlign::middle);
  p.text(view.centre_x, view.centre_y, "LOADING");
  // These draws are needed although they fall left of and above a view starting at 0, 0.
  p.sprite(Sprite::circuit, -500, -500);
  p.sprite(Sprite::play, -700, -700);
}

void Loading::fields(std::vector<Field>& out) const {
  out.push_back({"timer", timer});
}

}  // namespace zintra
