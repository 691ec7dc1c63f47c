#include "screens/back.h"

#include "content/asset_names.h"
#include "content/game_context.h"
#include "content/game_state.h"
#include "content/sound.h"
#include "screens/settings_panel.h"
#include "screens/start_menu_layout.h"
#include "screens/view_edges.h"

namespace zintra {

void Back::create(GameContext& context) {
  sprite = Sprite::back;
  button.create(context, id());
  end_step(context);
}

bool Back::button_enabled(GameContext& /*context*/) {
  return true;
}

void Back::end_step(GameContext& context) {
  y = edges_of(context.scene.view).bottom - start_menu_layout::corner_inset;
}

void Back::pressed(GameContext& context) {
  // Replaced at once by the slide below: it only sets the scale back to 1.
  button.bounce(context, 0.3, Ease::EaseOutBack2);
  close_settings_panel(context);
  play_sound(context, Sound::btn_click);
}

void Back::draw(GameContext& context) {
  context.painter.self(*this);
}

}  // namespace zintra
