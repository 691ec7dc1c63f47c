// The game's sprites, fonts and sounds by asset name; the enum value is the asset's id.
#pragma once

#include <array>
#include <string_view>

#include "platform/asset_manifest.h"
#include "platform/types.h"

namespace zintra {

// Each list below is the one place an asset is named: the enumeration and the names the
// manifest is read by both come from it.
// clang-format off
#define ZINTRA_SPRITES(X) \
  X(blue_circuit) X(blue_fast) X(blue_slow) X(blue_small) \
  X(green_circuit) X(green_fast) X(green_slow) X(green_small) \
  X(orange_circuit) X(orange_fast) X(orange_slow) X(orange_small) \
  X(pink_circuit) X(pink_fast) X(pink_slow) X(pink_small) \
  X(purple_circuit) X(purple_fast) X(purple_slow) X(purple_small) \
  X(red_circuit) X(red_fast) X(red_slow) X(red_small) \
  X(teal_circuit) X(teal_fast) X(teal_slow) X(teal_small) \
  X(yellow_circuit) X(yellow_fast) X(yellow_slow) X(yellow_small) \
  X(angle_blue) X(angle_green) X(angle_orange) X(angle_pink) \
  X(angle_purple) X(angle_red) X(angle_teal) X(angle_yellow) \
  X(player) X(circuit) X(fade) X(spawner) \
  X(play) X(settings) X(leaderboard) X(rate_game) X(info) X(sound_on) X(sound_off) X(back) \
  X(title) X(retry) X(back_gameover) X(fb) X(twitter) X(studio_logo)

#define ZINTRA_FONTS(X) \
  X(font_score) X(font_started) X(font_score_gameover) X(font_highscore) X(font_version)

#define ZINTRA_SOUNDS(X) \
  X(player_launch) X(player_land) X(btn_click) X(forward) X(retry) X(music)
// clang-format on

#define ZINTRA_ASSET_ENUMERATOR(name) name,
#define ZINTRA_ASSET_NAME(name) #name,

// Unscoped inside their own namespaces, so that an asset converts to the runtime's plain id
// while its names stay out of the game's namespace.
namespace sprite_ids {
enum Sprite : SpriteId { ZINTRA_SPRITES(ZINTRA_ASSET_ENUMERATOR) count };
}
namespace font_ids {
enum Font : FontId { ZINTRA_FONTS(ZINTRA_ASSET_ENUMERATOR) count };
}
namespace sound_ids {
enum Sound : SoundId { ZINTRA_SOUNDS(ZINTRA_ASSET_ENUMERATOR) count };
}
using font_ids::Font;
using sound_ids::Sound;
using sprite_ids::Sprite;

inline constexpr std::array<std::string_view, Sprite::count> sprite_names = {
    ZINTRA_SPRITES(ZINTRA_ASSET_NAME)};
inline constexpr std::array<std::string_view, Font::count> font_names = {
    ZINTRA_FONTS(ZINTRA_ASSET_NAME)};
inline constexpr std::array<std::string_view, Sound::count> sound_names = {
    ZINTRA_SOUNDS(ZINTRA_ASSET_NAME)};

#undef ZINTRA_ASSET_ENUMERATOR
#undef ZINTRA_ASSET_NAME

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
