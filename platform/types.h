// Plain value types shared by the game and every platform back end.
#pragma once

#include <cstdint>

namespace zintra {

struct Point {
  double x = 0;
  double y = 0;
};

struct Size {
  int width = 0;
  int height = 0;
};

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

// Which call-site branch the game takes: Android, iOS, or every other platform.
enum class PlatformKind { desktop, android, ios };

// The shown rectangle of the world and the screen pixels it is drawn into.
struct View {
  double left = 0;
  double top = 0;
  double width = 720;
  double height = 1280;
  double port_x = 0;
  double port_y = 0;
  double port_width = 576;
  double port_height = 1024;
};

using SpriteId = std::uint16_t;
using FontId = std::uint16_t;
using SoundId = std::uint16_t;

}  // namespace zintra
