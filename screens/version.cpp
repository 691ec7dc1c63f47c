#include "screens/version.h"

#include "content/asset_names.h"
#include "content/game_context.h"
#include "content/ink.h"

namespace zintra {

void Version::draw(GameContext& context) {
  Painter& p = context.painter;
  // A face of its own, so the label stays small whichever screen drew text last.
  p.set_font(Font::font_version);
  p.set_colour(ink);
  p.set_halign(HAlign::center);
  p.set_valign(VAlign::middle);
  p.text(context.scene.world_width() / 2, y, "v1.7.5");
}

}  // namespace zintra
