/*
 * Slides the start menu's buttons between their places for an open and a closed settings panel.
 * Opening and closing share one walk over the scene and differ only in which slide of a button's
 * row they pick.
 */
#include "screens/settings_panel.h"

#include "content/game_context.h"
#include "screens/button.h"
#include "screens/start_menu_layout.h"

namespace zintra {
namespace {

constexpr double slide_seconds = 0.3;

// Plays every member's x from where it stands now to where the slide takes it, in creation
// order.
void slide_panel(GameContext& context, Slide PanelSlides::*which) {
  Scene& scene = context.scene;
  for (std::size_t i = 0; i < scene.size(); ++i) {
    if (!scene.live(i)) continue;
    // The scene holds other kinds of entity too; for those the cast gives null, which must be
    // tested before the row is read.
    const auto* member = dynamic_cast<const Button*>(&scene.at(i));
    if (member == nullptr || !member->row().panel) continue;
    const Slide slide = (*member->row().panel).*which;
    context.tweens.play(member->tween, TweenProperty::x, member->x, slide.target(member->x),
                        slide_seconds, Ease::EaseOutBack2);
  }
}

}  // namespace

bool settings_panel_closed(GameContext& context) {
  const Button* play = Button::first_of(context.scene, play_button_row());
  // An exact comparison, so a play button still short of its place counts as not closed, as does a
  // scene without one.
  return play != nullptr && play->x == start_menu_layout::play_rest_x;
}

void open_settings_panel(GameContext& context) {
  slide_panel(context, &PanelSlides::open);
}

void close_settings_panel(GameContext& context) {
  slide_panel(context, &PanelSlides::close);
}

}  // namespace zintra
