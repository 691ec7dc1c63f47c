#include "screens/settings_panel.h"

#include <array>

#include "content/game_context.h"
#include "screens/back.h"
#include "screens/leaderboard.h"
#include "screens/play_button.h"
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

// Where a member slides: by a shift from where it stands, or to a place.
struct Slide {
  bool relative;
  double value;
  [[nodiscard]] constexpr double target(double x) const { return relative ? x + value : value; }
};

constexpr Slide by(double shift) {
  return Slide{true, shift};
}

constexpr Slide to(double place) {
  return Slide{false, place};
}

// A button that slides with the panel, and where its slides take it.
struct PanelMember {
  Entity* (*find)(GameContext&);
  const Button& (*button)(const Entity&);
  Slide open;
  Slide close;
};

template <typename Kind>
constexpr PanelMember member(Slide open, Slide close) {
  return PanelMember{
      [](GameContext& context) -> Entity* { return context.scene.first<Kind>(); },
      [](const Entity& entity) -> const Button& { return static_cast<const Kind&>(entity).button; },
      open, close};
}

// Relative closes, so a close during an opening overshoots the corner anchors; those buttons
// snap back onto them once the play button is at rest again.
constexpr std::array panel = {
    member<PlayButton>(by(play_shift), to(layout::play_rest_x)),
    member<Settings>(by(corner_shift), by(-corner_shift)),
    member<Leaderboard>(by(corner_shift), by(-corner_shift)),
    member<RateGame>(by(corner_shift), by(-corner_shift)),
    member<SoundEntity>(to(layout::sound_open_x), to(layout::panel_closed_x)),
    member<Back>(to(layout::back_open_x), to(layout::panel_closed_x)),
};

// Plays every member's x from where it stands now to where the slide takes it.
void slide_panel(GameContext& context, Slide PanelMember::*which) {
  for (const PanelMember& row : panel) {
    const Entity* entity = row.find(context);
    if (entity == nullptr) continue;
    context.tweens.play(row.button(*entity).tween, TweenProperty::x, entity->x,
                        (row.*which).target(entity->x), slide_seconds, Ease::EaseOutBack2);
  }
}

}  // namespace

bool settings_panel_closed(GameContext& context) {
  const PlayButton* play = context.scene.first<PlayButton>();
  return play != nullptr && play->x == layout::play_rest_x;
}

void open_settings_panel(GameContext& context) {
  slide_panel(context, &PanelMember::open);
}

void close_settings_panel(GameContext& context) {
  slide_panel(context, &PanelMember::close);
}

}  // namespace zintra
