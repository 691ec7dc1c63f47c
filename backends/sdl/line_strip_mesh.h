// A line strip as triangles for SDL_RenderGeometry, which draws no wide or smoothed lines of
// its own: a solid core with a one-pixel fringe on each side that fades to nothing, so the strip
// reads as its full width with soft edges. Corners are mitred, the ends cut square at the points.
#pragma once

#include <SDL.h>

#include <span>
#include <vector>

namespace zintra {

class LineStripMesh {
 public:
  // Points and width in port pixels. A width under one pixel keeps a one-pixel strip and
  // lightens it instead, so its ink still matches its width.
  void build(std::span<const SDL_FPoint> points, float width, SDL_Color colour);

  [[nodiscard]] const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  [[nodiscard]] const std::vector<int>& indices() const { return indices_; }

 private:
  void add_column(SDL_FPoint at, SDL_FPoint across, float core, SDL_Color ink, SDL_Color clear);
  void join_columns(int first);

  std::vector<SDL_FPoint> directions_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace zintra
