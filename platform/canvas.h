// 2D drawing. The game calls it only from the draw phase, between begin_frame and end_frame;
// coordinates are world pixels, which the back end maps to the port through the frame's view.
#pragma once

#include <span>
#include <string_view>

#include "platform/types.h"

namespace zintra {

// How wide line strips are drawn, in world pixels: scaled with the view like everything else,
// so the lightning bolt reads the same on every screen.
inline constexpr double line_strip_width = 3;

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Once per frame before any draw: the view to map through and the colour to clear to.
  virtual void begin_frame(const View& view, Rgb clear) = 0;
  // A sprite drawn about its origin; angle in degrees, counter-clockwise on screen.
  virtual void sprite(SpriteId sprite, double x, double y, double scale_x, double scale_y,
                      double angle, double alpha) = 0;
  // Text, possibly several lines separated by '\n', aligned as one block on (x, y).
  virtual void text(FontId font, std::string_view text, double x, double y, Rgb colour,
                    double alpha, HAlign halign, VAlign valign) = 0;
  // One connected strip of lines through the points, line_strip_width wide and smoothed.
  virtual void lines(std::span<const Point> points, Rgb colour, double alpha) = 0;
  // After the game's last draw of the frame. It does not present: the back end does, once its
  // own drawing (an overlay on the desktop) is on top.
  virtual void end_frame() = 0;
};

}  // namespace zintra
