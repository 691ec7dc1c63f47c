// The asset manifest reader, with the game's own asset names: a manifest it accepts fills every
// name's slot with a safe relative file name, a positive size and finite numbers in a shape of
// the right kind; one it refuses gets a message naming what is wrong.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/asset_names.h"
#include "fuzz/property.h"
#include "platform/asset_manifest.h"

namespace zintra::fuzz {
namespace {

bool is_safe_file(std::string_view file) {
  // Two dots are refused wherever they stand, so "a..b.png" fails like "../a.png". A NUL byte is
  // refused because a C file call would stop reading the name there.
  return !file.empty() && file.front() != '/' && file.find("..") == std::string_view::npos &&
         file.find('\0') == std::string_view::npos;
}

bool is_finite(Point p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

void require_sound_shape(const Shape& shape) {
  switch (shape.kind) {
    case Shape::Kind::none:
      require(shape.points.empty(), "no shape has no points");
      break;
    case Shape::Kind::circle:
      // The radius needs the finite test beside the sign test: infinity is greater than 0 and
      // would pass the second alone.
      require(is_finite(shape.centre) && std::isfinite(shape.radius) && shape.radius > 0,
              "a circle has a finite centre and a finite positive radius");
      break;
    case Shape::Kind::polygon:
      // Both ends count: 3 and 16 points pass, 2 and 17 abort.
      require(shape.points.size() >= 3 && shape.points.size() <= 16,
              "a polygon has 3 to 16 points");
      for (const Point& point : shape.points)
        require(is_finite(point), "every polygon point is finite");
      break;
  }
}

void check(std::string_view text) {
  const AssetNames names = game_asset_names();
  const Result<AssetManifest> read = parse_manifest(text, names);
  // A refusal is a normal outcome for arbitrary bytes, so the input passes as long as there is a
  // message.
  if (!read) {
    require(!read.error().empty(), "a refused manifest gets a message");
    return;
  }
  const AssetManifest& manifest = *read;
  // Must come before the loops: they count through names but index manifest, so a shorter list
  // would be read past its end. require aborts, so the loops run only when the sizes match.
  require(manifest.sprites.size() == names.sprites.size() &&
              manifest.fonts.size() == names.fonts.size() &&
              manifest.sounds.size() == names.sounds.size(),
          "one entry for every name");
  for (std::size_t i = 0; i < names.sprites.size(); ++i) {
    const SpriteInfo& sprite = manifest.sprites[i];
    // Slot i must hold name i whatever order the text lists them in: "b" before "a" in the text
    // still has to come out in the order of names.
    require(sprite.name == names.sprites[i], "each sprite in its name's slot");
    require(is_safe_file(sprite.file), "a sprite's file is a safe relative name");
    require(sprite.width > 0 && sprite.height > 0, "a sprite has a positive size");
    require(std::isfinite(sprite.origin_x) && std::isfinite(sprite.origin_y),
            "a sprite's origin is finite");
    require_sound_shape(sprite.shape);
  }
  for (std::size_t i = 0; i < names.fonts.size(); ++i) {
    const FontInfo& font = manifest.fonts[i];
    require(font.name == names.fonts[i], "each font in its name's slot");
    require(is_safe_file(font.file), "a font's file is a safe relative name");
    require(font.size > 0 && font.size <= 1000, "a font's size is 1 to 1000");
  }
  for (std::size_t i = 0; i < names.sounds.size(); ++i) {
    const SoundInfo& sound = manifest.sounds[i];
    require(sound.name == names.sounds[i], "each sound in its name's slot");
    require(is_safe_file(sound.file), "a sound's file is a safe relative name");
  }
}

}  // namespace
}  // namespace zintra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The bytes are not NUL-terminated and may hold NULs, so the length travels with them; no bytes
  // at all give an empty text.
  zintra::fuzz::check(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
