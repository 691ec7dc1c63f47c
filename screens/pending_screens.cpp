// Placeholder screens until their entities land: each shows only the fitted view.
#include "foundation/context.h"
#include "screens/screens.h"
#include "screens/view_entity.h"

namespace zintra {

void place_loading_screen(Context& context) {
  context.create<ViewEntity>(0, 0);
}
void place_splash_screen(Context& context) {
  context.create<ViewEntity>(0, 0);
}
void place_start_menu(Context& context) {
  context.create<ViewEntity>(0, 0);
}
void start_start_menu(Context& /*context*/) {}
void place_gameover(Context& context) {
  context.create<ViewEntity>(0, 0);
}

}  // namespace zintra
