// The game's sprites, fonts and sounds by asset name; the enum value is the asset's id.
#pragma once

#include <array>
#include <string_view>

#include "content/asset_catalogue.h"
#include "platform/asset_manifest.h"
#include "platform/types.h"

namespace zintra {

// The lists come from the asset catalogue (assets/catalogue.txt), the one place an asset is
// named: the enumerations and the names the manifest is read by both come from them.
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
