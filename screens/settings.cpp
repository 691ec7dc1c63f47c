#include "screens/settings.h"

#include "content/asset_names.h"
#include "content/game_context.h"
#include "content/game_state.h"
#include "content/sound.h"
#include "screens/settings_panel.h"
#include "screens/start_menu_layout.h"
#include "screens/view_edges.h"

namespace zintra {

void Settings::create(GameContext& context) {
  sprite = Sprite::settings;
  button.create(context, id());
  alpha = 0;
  context.tweens.play_after(button.tween, TweenProperty::alpha, 0, 1, 0.75, Ease::EaseLinear, 2);
  anchor(context);
}

bool Settings::button_enabled(GameContext& /*context*/) {
  return Button::shown(*this);
}

void Settings::end_step(GameContext& context) {
  if (settings_panel_closed(context)) anchor(context);
}

void Settings::anchor(GameContext& context) {
  const ViewEdges view = edges_of(context.scene.view);
  x = view.left + start_menu_layout::corner_inset;
  y = view.bottom - start_menu_layout::corner_inset;
}

void Settings::pressed(GameContext& context) {
  if (!button_enabled(context)) return;
  // The slide that follows replaces this bounce at once; what is left of it is the scale set
  // back to 1, so the button slides without a pulse.
  button.bounce(context, 0.3, Ease::EaseOutBack2);
  open_settings_panel(context);
  play_sound(context, Sound::btn_click);
}

void Settings::draw(GameContext& context) {
  context.painter.self(*this);
}

}  // namespace zintra
