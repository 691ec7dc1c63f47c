// The game's sprites, fonts and sounds by asset name; the enum value is the asset's id.
#pragma once

#include <array>
#include <string_view>

#include "platform/asset_manifest.h"
#include "platform/types.h"

namespace zintra {

enum class Sprite : SpriteId {
  blue_circuit,
  blue_fast,
  blue_slow,
  blue_small,
  green_circuit,
  green_fast,
  green_slow,
  green_small,
  orange_circuit,
  orange_fast,
  orange_slow,
  orange_small,
  pink_circuit,
  pink_fast,
  pink_slow,
  pink_small,
  purple_circuit,
  purple_fast,
  purple_slow,
  purple_small,
  red_circuit,
  red_fast,
  red_slow,
  red_small,
  teal_circuit,
  teal_fast,
  teal_slow,
  teal_small,
  yellow_circuit,
  yellow_fast,
  yellow_slow,
  yellow_small,
  angle_blue,
  angle_green,
  angle_orange,
  angle_pink,
  angle_purple,
  angle_red,
  angle_teal,
  angle_yellow,
  player,
  circuit,
  fade,
  spawner,
  play,
  settings,
  leaderboard,
  rate_game,
  info,
  sound_on,
  sound_off,
  back,
  title,
  retry,
  back_gameover,
  fb,
  twitter,
  studio_logo,
  count
};

enum class Font : FontId {
  font_score,
  font_started,
  font_score_gameover,
  font_highscore,
  font_version,
  count
};

enum class Sound : SoundId { player_launch, player_land, btn_click, forward, retry, music, count };

inline constexpr std::array<std::string_view, static_cast<std::size_t>(Sprite::count)>
    sprite_names = {
        "blue_circuit", "blue_fast",      "blue_slow",    "blue_small",     "green_circuit",
        "green_fast",   "green_slow",     "green_small",  "orange_circuit", "orange_fast",
        "orange_slow",  "orange_small",   "pink_circuit", "pink_fast",      "pink_slow",
        "pink_small",   "purple_circuit", "purple_fast",  "purple_slow",    "purple_small",
        "red_circuit",  "red_fast",       "red_slow",     "red_small",      "teal_circuit",
        "teal_fast",    "teal_slow",      "teal_small",   "yellow_circuit", "yellow_fast",
        "yellow_slow",  "yellow_small",   "angle_blue",   "angle_green",    "angle_orange",
        "angle_pink",   "angle_purple",   "angle_red",    "angle_teal",     "angle_yellow",
        "player",       "circuit",        "fade",         "spawner",        "play",
        "settings",     "leaderboard",    "rate_game",    "info",           "sound_on",
        "sound_off",    "back",           "title",        "retry",          "back_gameover",
        "fb",           "twitter",        "studio_logo",
};

inline constexpr std::array<std::string_view, static_cast<std::size_t>(Font::count)> font_names = {
    "font_score", "font_started", "font_score_gameover", "font_highscore", "font_version"};

inline constexpr std::array<std::string_view, static_cast<std::size_t>(Sound::count)> sound_names =
    {"player_launch", "player_land", "btn_click", "forward", "retry", "music"};

[[nodiscard]] inline AssetNames game_asset_names() {
  return AssetNames{sprite_names, font_names, sound_names};
}

[[nodiscard]] constexpr SpriteId sprite_id(Sprite s) {
  return static_cast<SpriteId>(s);
}
[[nodiscard]] constexpr FontId font_id(Font f) {
  return static_cast<FontId>(f);
}
[[nodiscard]] constexpr SoundId sound_id(Sound s) {
  return static_cast<SoundId>(s);
}

}  // namespace zintra
