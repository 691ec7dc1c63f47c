/*
 * Splits a share into two stages: a release gives the bounce and click and begins a wait, and step
 * polls that wait and shares once it is over.
 */
#include "screens/twitter.h"

#include "content/asset_names.h"
#include "content/game_context.h"
#include "content/sound.h"
#include "screens/view_edges.h"
#include "services/sharing.h"

namespace zintra {

void Twitter::create(GameContext& context) {
  sprite = Sprite::twitter;
  button.create(context, id());
  // Borrows the corner placement of end_step, so x and y are already right before the first frame
  // ends.
  end_step(context);
}

bool Twitter::button_enabled(GameContext& /*context*/) {
  return true;
}

void Twitter::step(GameContext& context) {
  if (!button.wait_over(context.game_state, 20)) return;
  // Ends the wait before sharing, so one release leads to one share.
  button.reset();
  twitter_share(context);
}

void Twitter::end_step(GameContext& context) {
  const ViewEdges view = edges_of(context.scene.view);
  x = view.right - 75;
  y = view.bottom - 75;
}

void Twitter::released(GameContext& context) {
  button.bounce(context);
  button.begin_wait();
  play_sound(context, Sound::btn_click);
}

void Twitter::draw(GameContext& context) {
  context.painter.self(*this);
}

void Twitter::fields(std::vector<Field>& out) const {
  button.fields(out, "twit_start", "twit_timer");
}

}  // namespace zintra
