/*
 * Aligns lines of text on an anchor point. The constructor fixes the block's top once from its
 * full height; line_origin steps down from there and shifts each line by its own width.
 */
#include "backends/sdl/text_block_layout.h"

namespace zintra {
namespace {

// Three lines of 20 anchored at y 100 start at 100, 70 or 40.
double block_top(double anchor_y, double height, VAlign valign) {
  switch (valign) {
    case VAlign::top:
      return anchor_y;
    case VAlign::middle:
      return anchor_y - height / 2;
    case VAlign::bottom:
      return anchor_y - height;
  }
  return anchor_y;
}

}  // namespace

TextBlockLayout::TextBlockLayout(Point anchor, int line_count, double line_height, HAlign halign,
                                 VAlign valign)
    : anchor_(anchor),
      line_height_(line_height),
      halign_(halign),
      top_(block_top(anchor.y, line_count * line_height, valign)) {}

Point TextBlockLayout::line_origin(int line, double line_width) const {
  double x = anchor_.x;
  if (halign_ == HAlign::center) x -= line_width / 2;
  if (halign_ == HAlign::right) x -= line_width;
  return Point{x, top_ + line * line_height_};
}

}  // namespace zintra
