// Line strips drawn through the desktop canvas on SDL's software renderer, measured in the
// pixels it produces: as wide as the game's line width at every view scale, in their own colour.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "backends/sdl/sdl_canvas.h"
#include "backends/sdl/sdl_fonts.h"
#include "backends/sdl/sdl_sprites.h"
#include "backends/sdl/sdl_text.h"

namespace zintra {
namespace {

// A part of the world in the widest shape the canvas fills, shown at the scale under test.
constexpr double world_width = 150;
constexpr double world_height = 200;

class SoftwareCanvas {
 public:
  explicit SoftwareCanvas(double scale)
      : width_(static_cast<int>(std::lround(world_width * scale))),
        height_(static_cast<int>(std::lround(world_height * scale))),
        surface_(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)),
        sprites_(manifest_, ""),
        text_(renderer_, fonts_),
        canvas_(renderer_, manifest_, sprites_, text_) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  ~SoftwareCanvas() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  [[nodiscard]] bool ok() const { return renderer_ != nullptr; }
  // The canvas paints whole frames: each strip is drawn in a frame with those before it.
  void lines(const std::vector<Point>& points, Rgb colour) {
    strips_.emplace_back(points, colour);
    canvas_.begin_frame(View{0, 0, world_width, world_height, 0, 0, static_cast<double>(width_),
                             static_cast<double>(height_)},
                        Rgb{255, 255, 255});
    for (const auto& [strip, ink] : strips_)
      canvas_.lines(strip, ink, 1);
    canvas_.paint();
  }

  [[nodiscard]] Rgb pixel(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    return Rgb{static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
               static_cast<int>(value & 0xFF)};
  }
  // How many pixels of black ink a column holds: 1 per fully black pixel.
  [[nodiscard]] double ink_in_column(int x) const {
    double ink = 0;
    for (int y = 0; y < height_; ++y)
      ink += (255 - pixel(x, y).r) / 255.0;
    return ink;
  }
  [[nodiscard]] int to_port(double world_x) const {
    return static_cast<int>(world_x * width_ / world_width);
  }

 private:
  int width_;
  int height_;
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  AssetManifest manifest_;
  SdlSprites sprites_;
  SdlFonts fonts_;
  SdlText text_;
  SdlCanvas canvas_;
  std::vector<std::pair<std::vector<Point>, Rgb>> strips_;
};

// The software renderer puts triangle corners on whole pixels, so a strip measures within half
// a pixel of its width there (a hardware renderer keeps the fraction).
constexpr double whole_pixels = 0.55;

TEST(LineStrip, IsTheLineWidthWideAtEveryViewScale) {
  // The desktop's default window, a phone at ratio 3 and beyond, and a tiny window.
  for (const double scale : {0.25, 0.8, 1.5, 3.0}) {
    SCOPED_TRACE(testing::Message() << "scale " << scale);
    const double expected = line_strip_width * scale;
    {
      SoftwareCanvas canvas(scale);
      ASSERT_TRUE(canvas.ok()) << SDL_GetError();
      canvas.lines({{10, 100.3}, {140, 100.3}}, Rgb{0, 0, 0});
      EXPECT_NEAR(canvas.ink_in_column(canvas.to_port(75)), expected, whole_pixels);
    }
    {
      // Slanted at 45 degrees, a column crosses the strip over sqrt(2) times its width.
      SoftwareCanvas canvas(scale);
      canvas.lines({{10, 20}, {70, 80}, {130, 20}}, Rgb{0, 0, 0});
      EXPECT_NEAR(canvas.ink_in_column(canvas.to_port(40)), expected * std::sqrt(2.0),
                  whole_pixels * std::sqrt(2.0));
    }
  }
}

TEST(LineStrip, KeepsItsColourAndItsEnds) {
  SoftwareCanvas canvas(1.5);
  const Rgb orange{241, 118, 34};
  // A jagged strip like a bolt's, from (10, 100) to (140, 100), level at both ends.
  canvas.lines({{10, 100}, {40, 100}, {75, 108}, {90, 95}, {110, 100}, {140, 100}}, orange);
  EXPECT_EQ(canvas.pixel(canvas.to_port(10) + 2, canvas.to_port(100)), orange);
  EXPECT_EQ(canvas.pixel(canvas.to_port(140) - 2, canvas.to_port(100)), orange);
  // Cut square at its ends: nothing before the first point or past the last.
  EXPECT_EQ(canvas.pixel(canvas.to_port(10) - 2, canvas.to_port(100)), (Rgb{255, 255, 255}));
  EXPECT_EQ(canvas.pixel(canvas.to_port(140) + 2, canvas.to_port(100)), (Rgb{255, 255, 255}));
}

}  // namespace
}  // namespace zintra
