// Where the start menu's controls stand in its 720 x 1280 world, besides the anchors at the
// view's edges that each control computes itself.
#pragma once

namespace zintra::start_menu_layout {

inline constexpr double title_y = 330;
// The panel is closed exactly while the play button stands at this x.
inline constexpr double play_rest_x = 360;
inline constexpr double play_y = 700;
inline constexpr double sound_y = 640;
inline constexpr double sound_open_x = 224;
inline constexpr double back_open_x = 360;
// Where the sound toggle and the back button wait, off the left edge, while the panel is closed.
inline constexpr double panel_closed_x = -320;
// Below the play button and above the bottom row even on a 3:4 tablet, whose view ends at 1120,
// and clear of the back button when the panel is open.
inline constexpr double version_y = 940;
// Distance of the corner buttons from the view's edges.
inline constexpr double corner_inset = 75;
inline constexpr double rate_inset = 225;
inline constexpr double info_inset = 35;

}  // namespace zintra::start_menu_layout
