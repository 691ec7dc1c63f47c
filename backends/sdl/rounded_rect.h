// A filled rectangle with rounded corners, drawn as one triangle fan.
#pragma once

#include <SDL.h>

#include <vector>

namespace zintra {

class RoundedRect {
 public:
  void fill(SDL_Renderer* renderer, const SDL_FRect& rect, float radius, SDL_Color colour);

 private:
  std::vector<SDL_Vertex> outline_;
  std::vector<SDL_Vertex> triangles_;
};

}  // namespace zintra
