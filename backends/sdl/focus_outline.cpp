#include "backends/sdl/focus_outline.h"

#include <algorithm>

#include "content/ink.h"

namespace zintra {

void draw_focus_outline(SDL_Renderer* renderer, const FocusTarget& target, Size area) {
  // As thick as a line of the game's own drawing at this size, and clear of the button's edge.
  const float thickness = std::max(2.0f, static_cast<float>(area.height) / 320.0f);
  const float gap = thickness;
  // Kept inside the area, so a button at its edge still shows all of its ring.
  const float reach = gap + thickness;
  const float left = std::max(0.0f, static_cast<float>(target.left) - reach);
  const float top = std::max(0.0f, static_cast<float>(target.top) - reach);
  const float right =
      std::min(static_cast<float>(area.width), static_cast<float>(target.right) + reach);
  const float bottom =
      std::min(static_cast<float>(area.height), static_cast<float>(target.bottom) + reach);
  const float width = right - left;
  const float height = bottom - top;
  const SDL_FRect sides[4] = {{left, top, width, thickness},
                              {left, top + height - thickness, width, thickness},
                              {left, top, thickness, height},
                              {left + width - thickness, top, thickness, height}};
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(ink.r), static_cast<Uint8>(ink.g),
                         static_cast<Uint8>(ink.b), 255);
  SDL_RenderFillRectsF(renderer, sides, 4);
}

}  // namespace zintra
