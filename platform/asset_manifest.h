// The asset manifest: every sprite's file, size, origin and collision shape, every font and
// sound. The game reads shapes from it; back ends read files from it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "platform/types.h"

namespace zintra {

// A collision shape in the sprite's unscaled world pixels, relative to its origin.
struct Shape {
  enum class Kind { none, circle, polygon };
  Kind kind = Kind::none;
  Point centre;               // circle
  double radius = 0;          // circle
  std::vector<Point> points;  // convex polygon, in order
};

struct SpriteInfo {
  std::string name;
  std::string file;
  int width = 0;  // world pixels
  int height = 0;
  double origin_x = 0;
  double origin_y = 0;
  Shape shape;
};

struct FontInfo {
  std::string name;
  std::string file;
  int size = 0;  // world pixels
};

struct SoundInfo {
  std::string name;
  std::string file;
};

// Entries are in the order of the names the caller asked for, so an id is an index.
struct AssetManifest {
  std::vector<SpriteInfo> sprites;
  std::vector<FontInfo> fonts;
  std::vector<SoundInfo> sounds;
};

struct AssetNames {
  std::span<const std::string_view> sprites;
  std::span<const std::string_view> fonts;
  std::span<const std::string_view> sounds;
};

// Line format, '#' starts a comment:
//   sprite NAME FILE WIDTH HEIGHT ORIGIN_X ORIGIN_Y none
//   sprite NAME FILE WIDTH HEIGHT ORIGIN_X ORIGIN_Y circle CX CY R
//   sprite NAME FILE WIDTH HEIGHT ORIGIN_X ORIGIN_Y polygon X1 Y1 X2 Y2 X3 Y3 ...
//   font NAME FILE SIZE
//   sound NAME FILE
// Sizes, origins and shape coordinates are world pixels from the sprite's top-left corner; the
// image may hold any whole number of pixels per world pixel. The error names the line and what
// is wrong.
[[nodiscard]] Result<AssetManifest> parse_manifest(std::string_view text,
                                                   const AssetNames& expected);

}  // namespace zintra
