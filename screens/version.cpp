#include "screens/version.h"

#include "foundation/context.h"

namespace zintra {

void Version::draw(Context& context) {
  Painter& p = context.painter;
  p.set_colour(Rgb{0, 0, 0});
  p.set_halign(HAlign::center);
  p.set_valign(VAlign::middle);
  p.text(context.scene.world_width() / 2, y, "v1.7.5");
}

}  // namespace zintra
