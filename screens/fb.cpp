/*
 * A share button in the bottom-right corner: a release only starts the button's wait, and step
 * opens the share once that wait is over. Its place comes from the view, not from where it was
 * created.
 */
#include "screens/fb.h"

#include "content/asset_names.h"
#include "content/game_context.h"
#include "content/sound.h"
#include "screens/view_edges.h"
#include "services/sharing.h"

namespace zintra {

void Fb::create(GameContext& context) {
  sprite = Sprite::fb;
  button.create(context, id());
  // Replaces the creation point at once.
  end_step(context);
}

bool Fb::button_enabled(GameContext& /*context*/) {
  return true;
}

void Fb::step(GameContext& context) {
  if (!button.wait_over(context.game_state, 20)) return;
  // Ready again at once: the player may share as often as they like.
  button.reset();
  facebook_share(context);
}

void Fb::end_step(GameContext& context) {
  const ViewEdges view = edges_of(context.scene.view);
  // With a right edge of 720 and a bottom of 1280 this gives 470, 1205.
  x = view.right - 250;
  y = view.bottom - 75;
}

void Fb::released(GameContext& context) {
  button.bounce(context);
  button.begin_wait();
  play_sound(context, Sound::btn_click);
}

void Fb::draw(GameContext& context) {
  context.painter.self(*this);
}

void Fb::fields(std::vector<Field>& out) const {
  button.fields(out, "fb_start", "fb_timer");
}

}  // namespace zintra
