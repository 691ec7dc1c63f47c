// The shown rectangle's edges and centre, from which controls and texts are placed.
#pragma once

#include "platform/types.h"

namespace zintra {

struct ViewEdges {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  double centre_x = 0;
  double centre_y = 0;
};

[[nodiscard]] inline ViewEdges edges_of(const View& v) {
  return ViewEdges{v.left,
                   v.top,
                   v.left + v.width,
                   v.top + v.height,
                   v.left + v.width / 2,
                   v.top + v.height / 2};
}

}  // namespace zintra
