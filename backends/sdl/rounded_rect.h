// A filled rectangle with rounded corners: a triangle fan with a one-pixel fringe that fades
// out around it, so the corners are smooth without multisampling. Corners get enough steps
// that no straight piece is longer than a couple of pixels.
#pragma once

#include <SDL.h>

#include <vector>

namespace zintra {

class RoundedRect {
 public:
  void fill(SDL_Renderer* renderer, const SDL_FRect& rect, float radius, SDL_Color colour);

 private:
  void add_outline(const SDL_FRect& rect, float radius, float offset, int steps, SDL_Color colour);

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace zintra
