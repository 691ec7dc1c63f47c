/*
 * Runs a menu button from the data in its row, from creation through press, wait and action to
 * drawing. A press or release goes through answer, which either runs the action at once or raises
 * start, and step then counts delta until the wait is over. The position is worked out anew from
 * the view's edges in end_step, so an anchored button follows a moving view.
 */
#include "screens/button.h"

#include "content/game_context.h"
#include "content/game_state.h"
#include "content/sound.h"
#include "screens/settings_panel.h"
#include "screens/view_edges.h"

namespace zintra {
namespace {

// With the view's right edge at 720 and an inset of 40, Edge::right gives 680. Edge::none hands
// back otherwise, for which the callers pass the present coordinate, so that axis stays as it is.
double along(Edge edge, double inset, const ViewEdges& view, double otherwise) {
  switch (edge) {
    case Edge::left:
      return view.left + inset;
    case Edge::right:
      return view.right - inset;
    case Edge::top:
      return view.top + inset;
    case Edge::bottom:
      return view.bottom - inset;
    case Edge::none:
      break;
  }
  return otherwise;
}

}  // namespace

void Button::create(GameContext& context) {
  sprite = row_.sprite;
  // Before anything else plays it.
  tween = context.tweens.create(id());
  start = 0;
  timer = 0;
  // Runs before show_state, so a state the hook changes is already in the first sprite.
  if (row_.on_create != nullptr) row_.on_create(context);
  show_state(context);
  if (row_.fade_in) {
    alpha = 0;
    context.tweens.play_after(tween, TweenProperty::alpha, 0, 1, row_.fade_in->seconds,
                              Ease::EaseLinear, row_.fade_in->delay);
  }
  anchor(context);
}

bool Button::enabled(GameContext& context) const {
  switch (row_.enabled) {
    case Enabled::always:
      return true;
    case Enabled::once_shown:
      return alpha == 1;
    // Away from its place it is sliding with the panel: a release that happens to land on it
    // there is not meant for it.
    case Enabled::shown_and_in_place:
      // Exact comparison works because anchored_x repeats the sum that anchor stored in x; with no
      // x edge it returns x itself and the test holds.
      return alpha == 1 && x == anchored_x(context);
  }
  return false;
}

void Button::step(GameContext& context) {
  show_state(context);
  if (!row_.wait || start != 1) return;
  timer += context.game_state.delta;
  // With 20 units and a delta of 1, the twentieth step acts.
  if (timer < row_.wait->units) return;
  // Ready again at once: a button that stays on its screen may be used as often as one likes.
  start = 0;
  timer = 0;
  row_.action(context);
}

void Button::end_step(GameContext& context) {
  // While the panel is open or moving, a member's x is its slide's.
  if (row_.panel && row_.anchor.x_edge != Edge::none && !settings_panel_closed(context)) return;
  anchor(context);
}

void Button::pressed(GameContext& context) {
  if (row_.answers == Answers::on_press) answer(context);
}

void Button::released(GameContext& context) {
  if (row_.answers == Answers::on_release) answer(context);
}

void Button::answer(GameContext& context) {
  if (!enabled(context)) return;
  if (row_.bounce) {
    context.tweens.bounce(tween, TweenProperty::scale, 1, 1.2, row_.bounce->seconds,
                          row_.bounce->ease);
  }
  if (row_.wait) {
    start = 1;
  } else {
    row_.action(context);
    // The action may have changed the state that the row's shows function reads, so the sprite is
    // refreshed without waiting for the next step.
    show_state(context);
  }
  if (row_.also != nullptr) row_.also(context);
  if (row_.sound) play_sound(context, *row_.sound);
}

void Button::anchor(GameContext& context) {
  const ViewEdges view = edges_of(context.scene.view);
  x = along(row_.anchor.x_edge, row_.anchor.x_inset, view, x);
  y = along(row_.anchor.y_edge, row_.anchor.y_inset, view, y);
}

double Button::anchored_x(const GameContext& context) const {
  return along(row_.anchor.x_edge, row_.anchor.x_inset, edges_of(context.scene.view), x);
}

void Button::show_state(const GameContext& context) {
  if (row_.shows != nullptr) sprite = row_.shows(context.game_state);
}

void Button::draw(GameContext& context) {
  context.painter.self(*this);
}

void Button::fields(std::vector<Field>& out) const {
  if (!row_.wait) return;
  out.push_back({row_.wait->start_field, start});
  out.push_back({row_.wait->timer_field, timer});
}

Button* Button::first_of(Scene& scene, const ButtonRow& row) {
  for (std::size_t i = 0; i < scene.size(); ++i) {
    if (!scene.live(i)) continue;
    auto* button = dynamic_cast<Button*>(&scene.at(i));
    // Rows are told apart by address, so the caller must pass the very row the button was made
    // from; an equal copy finds nothing.
    if (button != nullptr && &button->row_ == &row) return button;
  }
  return nullptr;
}

void place_buttons(GameContext& context, std::span<const ButtonRow> rows) {
  for (const ButtonRow& row : rows)
    context.create<Button>(row.x, row.y, row);
}

}  // namespace zintra
