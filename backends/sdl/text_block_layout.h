// Places the lines of a text block: the block is aligned on its anchor as a whole, and each
// line is aligned horizontally on the anchor by itself (centred lines each centre on it).
#pragma once

#include "platform/types.h"

namespace zintra {

class TextBlockLayout {
 public:
  TextBlockLayout(Point anchor, int line_count, double line_height, HAlign halign, VAlign valign);

  // Top-left corner of the given line, which is line_width wide.
  [[nodiscard]] Point line_origin(int line, double line_width) const;
  [[nodiscard]] double top() const { return top_; }

 private:
  Point anchor_;
  double line_height_;
  HAlign halign_;
  double top_;
};

}  // namespace zintra
