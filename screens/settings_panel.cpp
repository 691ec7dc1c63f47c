#include "screens/settings_panel.h"

#include "game/game_context.h"
#include "screens/back.h"
#include "screens/leaderboard.h"
#include "screens/play.h"
#include "screens/rate_game.h"
#include "screens/settings.h"
#include "screens/sound_entity.h"
#include "screens/start_menu_layout.h"

namespace zintra {
namespace {

namespace layout = start_menu_layout;

constexpr double slide_seconds = 0.3;
// Relative slides move the menu's buttons well clear of the right edge and back.
constexpr double play_shift = 500;
constexpr double corner_shift = 900;

// Plays x from where the entity stands now to target(x).
template <typename Kind, typename Target>
void slide(GameContext& context, TweenHandle Kind::*tween, Target target) {
  const Kind* entity = context.scene.first<Kind>();
  if (entity == nullptr) return;
  context.tweens.play(entity->*tween, TweenProperty::x, entity->x, target(entity->x), slide_seconds,
                      Ease::EaseOutBack2);
}

auto by(double shift) {
  return [shift](double x) { return x + shift; };
}

auto to(double target) {
  return [target](double) { return target; };
}

}  // namespace

bool settings_panel_closed(GameContext& context) {
  const Play* play = context.scene.first<Play>();
  return play != nullptr && play->x == layout::play_rest_x;
}

void open_settings_panel(GameContext& context) {
  slide(context, &Play::play_tween, by(play_shift));
  slide(context, &Settings::settings_tween, by(corner_shift));
  slide(context, &Leaderboard::leaderboard_tween, by(corner_shift));
  slide(context, &RateGame::rate_tween, by(corner_shift));
  slide(context, &SoundEntity::sound_tween, to(layout::sound_open_x));
  slide(context, &Back::back_tween, to(layout::back_open_x));
}

void close_settings_panel(GameContext& context) {
  slide(context, &Back::back_tween, to(layout::panel_closed_x));
  slide(context, &Play::play_tween, to(layout::play_rest_x));
  // Relative, so a close during an opening overshoots the anchors; the buttons snap back onto
  // them once the play button is at rest again.
  slide(context, &Settings::settings_tween, by(-corner_shift));
  slide(context, &Leaderboard::leaderboard_tween, by(-corner_shift));
  slide(context, &RateGame::rate_tween, by(-corner_shift));
  slide(context, &SoundEntity::sound_tween, to(layout::panel_closed_x));
}

}  // namespace zintra
