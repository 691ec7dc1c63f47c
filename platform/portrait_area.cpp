#include "platform/portrait_area.h"

#include <algorithm>

namespace zintra {

PortraitArea portrait_area(Size window) {
  const int width = std::max(1, window.width);
  const int height = std::max(1, window.height);
  // Taller than 9:21, the tallest phone: the area keeps the full width and is 21/9 of it high.
  if (static_cast<long long>(width) * 21 < static_cast<long long>(height) * 9) {
    const int area_height = static_cast<int>(static_cast<long long>(width) * 21 / 9);
    return PortraitArea{0, (height - area_height) / 2, width, area_height};
  }
  // Wider than 3:4: the area keeps the full height and is 3/4 of it wide.
  if (static_cast<long long>(width) * 4 <= static_cast<long long>(height) * 3) {
    return PortraitArea{0, 0, width, height};
  }
  const int area_width = std::max(1, static_cast<int>(static_cast<long long>(height) * 3 / 4));
  return PortraitArea{(width - area_width) / 2, 0, area_width, height};
}

}  // namespace zintra
