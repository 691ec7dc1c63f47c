// The start menu: title, play, the settings panel, and the leaderboard and rate buttons.
#include <array>
#include <span>

#include "content/game_context.h"
#include "content/game_state.h"
#include "content/music_rule.h"
#include "screens/button.h"
#include "screens/info.h"
#include "screens/screens.h"
#include "screens/settings_panel.h"
#include "screens/start_menu_layout.h"
#include "screens/title.h"
#include "screens/version.h"
#include "screens/view_entity.h"
#include "services/game_services_calls.h"
#include "services/settings_file.h"
#include "services/sharing.h"

namespace zintra {
namespace {

namespace layout = start_menu_layout;

constexpr FadeIn corner_fade{0.75, 2};
// Replaced at once by the panel's slide: what is left of it is the scale set back to 1, so the
// button slides without a pulse.
constexpr Bounce before_slide{0.3, Ease::EaseOutBack2};
// Relative slides move the menu's buttons well clear of the right edge and back; relative
// closes, so a close during an opening overshoots the corner anchors, which those buttons take
// again once the play button is at rest.
constexpr PanelSlides corner_slides{by(900), by(-900)};

constexpr Anchor bottom_corner(Edge side, double inset) {
  return Anchor{side, inset, Edge::bottom, layout::corner_inset};
}

// The sound toggle's own: the stored setting is loaded as the menu is built (the start routine's
// music rule depends on it), and each use switches all sound and music and stores the setting.
void load_sound_setting(GameContext& context) {
  context.settings.open(saves_file);
  context.game_state.sound_ok = context.settings.read(saved::sound);
  context.settings.close();
}

void switch_sound(GameContext& context) {
  context.settings.open(saves_file);
  context.game_state.sound_ok = context.game_state.sound_ok == 1 ? 0 : 1;
  context.settings.write(saved::sound, context.game_state.sound_ok);
  context.settings.close();
  Audio& audio = context.platform.audio;
  if (context.game_state.sound_ok == 1) {
    // Not the music rule: the music was stopped with everything else, so it starts afresh.
    audio.play(sound_id(Sound::music), true, 10);
  } else {
    audio.stop_all();
  }
}

Sprite sound_sprite(const GameState& state) {
  return state.sound_ok == 1 ? Sprite::sound_on : Sprite::sound_off;
}

std::optional<bool> sound_on(const GameState& state) {
  return state.sound_ok == 1;
}

void start_run(GameContext& context) {
  context.go_to(ScreenId::game);
}

// In creation order: each row its name and spoken name; look and place; answer; action, and a
// button's own behaviour. Play answers from the first frame, also before it has faded in; the
// corner buttons once they have.
// clang-format off
constexpr std::array buttons{
    ButtonRow{.name = "play", .spoken = "Play", .focus = FocusRole::first,
              .sprite = Sprite::play, .x = layout::play_rest_x, .y = layout::play_y,
              .fade_in = FadeIn{0.75, 1},
              .bounce = Bounce{0.2}, .wait = Wait{40, "start_game", "start_timer"},
              .sound = Sound::forward, .action = start_run,
              .panel = PanelSlides{by(500), to(layout::play_rest_x)}, .also = music_rule},
    ButtonRow{.name = "settings", .spoken = "Settings",
              .sprite = Sprite::settings, .anchor = bottom_corner(Edge::left, layout::corner_inset),
              .fade_in = corner_fade, .enabled = Enabled::once_shown,
              .answers = Answers::on_press, .bounce = before_slide, .sound = Sound::btn_click,
              .action = open_settings_panel, .panel = corner_slides},
    ButtonRow{.name = "leaderboard", .spoken = "Leaderboard",
              .sprite = Sprite::leaderboard,
              .anchor = bottom_corner(Edge::right, layout::corner_inset),
              .fade_in = corner_fade, .enabled = Enabled::once_shown,
              .action = leaderboard_action, .panel = corner_slides},
    ButtonRow{.name = "rate_game", .spoken = "Rate the game",
              .sprite = Sprite::rate_game, .anchor = bottom_corner(Edge::right, layout::rate_inset),
              .fade_in = corner_fade, .enabled = Enabled::shown_and_in_place,
              .action = rating_prompt, .panel = corner_slides},
    // The settings panel's own, waiting off the left edge while it is closed.
    ButtonRow{.name = "sound", .spoken = "Sound on or off",
              .sprite = Sprite::sound_on, .x = layout::panel_closed_x, .y = layout::sound_y,
              .action = switch_sound,
              .panel = PanelSlides{to(layout::sound_open_x), to(layout::panel_closed_x)},
              .on_create = load_sound_setting, .shows = sound_sprite, .on = sound_on},
    ButtonRow{.name = "back", .spoken = "Back", .focus = FocusRole::goes_back,
              .sprite = Sprite::back, .x = layout::panel_closed_x,
              .anchor = Anchor{.y_edge = Edge::bottom, .y_inset = layout::corner_inset},
              .answers = Answers::on_press, .bounce = before_slide, .sound = Sound::btn_click,
              .action = close_settings_panel,
              .panel = PanelSlides{to(layout::back_open_x), to(layout::panel_closed_x)}},
};
// clang-format on

}  // namespace

const ButtonRow& play_button_row() {
  return buttons[0];
}

void place_start_menu(GameContext& context) {
  // First, so everything placed after it sees the view the display is given.
  context.create<ViewEntity>(0, 0);
  context.create<Title>(360, layout::title_y);
  // Play and the corner buttons, which take their places at the view's edges themselves.
  place_buttons(context, std::span(buttons).first<4>());
  context.create<Info>(0, 0);
  context.create<Version>(360, layout::version_y);
  // The panel's own: the sound toggle loads the setting the start routine's music rule reads.
  place_buttons(context, std::span(buttons).last<2>());
}

void start_start_menu(GameContext& context) {
  music_rule(context);
}

}  // namespace zintra
