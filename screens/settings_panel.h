// The start menu's settings panel. It has no state of its own: it is closed exactly while the
// play button rests at its x, and open or moving otherwise. Opening slides the menu's buttons
// off to the right and the sound toggle and back button in from the left; closing reverses it.
// Its members are the buttons whose rows say where they slide.
#pragma once

namespace zintra {

struct GameContext;
struct ButtonRow;

[[nodiscard]] bool settings_panel_closed(GameContext& context);
void open_settings_panel(GameContext& context);
void close_settings_panel(GameContext& context);

// The play button's row, in the start menu's table (start_menu.cpp).
[[nodiscard]] const ButtonRow& play_button_row();

}  // namespace zintra
