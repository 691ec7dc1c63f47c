/*
 * Turns a sprite's PNG file into a series of RGBA images, each half the size of the one before,
 * ready to become textures. decode_sprite runs the steps in order: load, check the size against
 * the manifest, convert to RGBA, crop to the ink, shrink to the density asked for, then halve
 * until the copies get too sparse. A step that fails ends it with an error text and no images. The
 * pixel loops read four bytes a pixel, so they depend on the conversion coming first.
 */
#include "backends/sdl/sprite_images.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace zintra {
namespace {

// Halved copies stop once the copy's density is this small: windows are never that small.
constexpr double smallest_density = 0.2;

// Only for RGBA32 surfaces, whose bytes are red, green, blue, alpha in that order on any machine.
// Rows are found by pitch, since they may be padded beyond width x 4.
const Uint8* pixel_at(const SDL_Surface* image, int x, int y) {
  return static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
}

}  // namespace

// An image of 300x200 for a sprite of 100x50 gives 3 across, but 3 x 50 is not 200, so there is no
// density. An image of no width gives 0 and is refused too.
std::optional<int> pixel_density(int image_width, int image_height, int world_width,
                                 int world_height) {
  if (world_width <= 0 || world_height <= 0 || image_width % world_width != 0) return {};
  const int density = image_width / world_width;
  if (density < 1 || image_height != world_height * density) return {};
  return density;
}

// Any pixel with alpha above 0 is ink, and an image without ink keeps its full box. At density 4,
// ink in columns 9 to 21 of a 40-pixel image lies in world pixels 2 to 5; with the margin the box
// starts at 1 and ends before 7, a width of 6.
InkBox inked_box(SDL_Surface* image, int density) {
  const int world_width = image->w / density;
  const int world_height = image->h / density;
  int left = image->w;
  int top = image->h;
  int right = -1;
  int bottom = -1;
  SDL_LockSurface(image);
  for (int y = 0; y < image->h; ++y) {
    for (int x = 0; x < image->w; ++x) {
      if (pixel_at(image, x, y)[3] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  SDL_UnlockSurface(image);
  if (right < 0) return InkBox{0, 0, world_width, world_height};
  // A world pixel of margin beyond the ink, so filtering fades the edges to nothing as before.
  const int x = std::max(0, left / density - 1);
  const int y = std::max(0, top / density - 1);
  const int end_x = std::min(world_width, right / density + 2);
  const int end_y = std::min(world_height, bottom / density + 2);
  return InkBox{x, y, end_x - x, end_y - y};
}

// The part must lie wholly inside the image: rows are copied without a bounds check.
SdlSurface crop(SDL_Surface* image, const SDL_Rect& part) {
  SdlSurface out(SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!out) return out;
  SDL_LockSurface(image);
  for (int y = 0; y < part.h; ++y) {
    SDL_memcpy(static_cast<Uint8*>(out->pixels) + y * out->pitch,
               pixel_at(image, part.x, part.y + y), static_cast<std::size_t>(part.w) * 4);
  }
  SDL_UnlockSurface(image);
  return out;
}

// Colours are weighted by alpha, so clear pixels don't darken an edge: one opaque white pixel
// among three clear black ones gives white at alpha 64, where a plain average would give dark
// grey. Odd sides round up, 5 to 3, and the last column or row averages only the pixels that
// exist. The first of the four always does, so count is never 0.
SdlSurface halve(SDL_Surface* image) {
  const int width = (image->w + 1) / 2;
  const int height = (image->h + 1) / 2;
  SdlSurface out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!out) return out;
  SDL_LockSurface(image);
  for (int y = 0; y < height; ++y) {
    Uint8* row = static_cast<Uint8*>(out->pixels) + y * out->pitch;
    for (int x = 0; x < width; ++x) {
      std::array<int, 3> weighted{};
      std::array<int, 3> plain{};
      int alpha = 0;
      int count = 0;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          const int sx = 2 * x + dx;
          const int sy = 2 * y + dy;
          if (sx >= image->w || sy >= image->h) continue;
          const Uint8* p = pixel_at(image, sx, sy);
          for (int c = 0; c < 3; ++c) {
            weighted[c] += p[c] * p[3];
            plain[c] += p[c];
          }
          alpha += p[3];
          ++count;
        }
      }
      Uint8* q = row + x * 4;
      // Fully transparent: keep the colour the art bled into its edge, for filtering.
      for (int c = 0; c < 3; ++c)
        q[c] = static_cast<Uint8>(alpha > 0 ? (weighted[c] + alpha / 2) / alpha
                                            : (plain[c] + count / 2) / count);
      q[3] = static_cast<Uint8>((alpha + count / 2) / count);
    }
  }
  SDL_UnlockSurface(image);
  return out;
}

namespace {

// The part of each source pixel along one side that an output pixel covers.
struct Span {
  int first = 0;
  std::vector<double> weights;
};

// From 5 pixels to 2, each output pixel covers 2.5: the first has weights 1, 1, 0.5 from pixel 0,
// the second 0.5, 1, 1 from pixel 2. The middle pixel is shared by both. The check against from
// stops a rounding error in high from reaching past the last pixel.
std::vector<Span> spans(int from, int to) {
  const double step = static_cast<double>(from) / to;
  std::vector<Span> out(static_cast<std::size_t>(to));
  for (int i = 0; i < to; ++i) {
    const double low = i * step;
    const double high = (i + 1) * step;
    Span& span = out[static_cast<std::size_t>(i)];
    span.first = static_cast<int>(low);
    for (int j = span.first; j < from && j < high; ++j)
      span.weights.push_back(std::min(high, j + 1.0) - std::max(low, static_cast<double>(j)));
  }
  return out;
}

std::string size_text(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

// As RGBA, without a copy when the file already decoded to it.
SdlSurface as_rgba(SdlSurface image) {
  if (image->format->format == SDL_PIXELFORMAT_RGBA32) return image;
  return SdlSurface(SDL_ConvertSurfaceFormat(image.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

}  // namespace

// Averages by covered area, for ratios halve cannot do. The clamp means it never enlarges, and
// keeps spans from dividing by 0.
SdlSurface shrink(SDL_Surface* image, int width, int height) {
  width = std::clamp(width, 1, image->w);
  height = std::clamp(height, 1, image->h);
  SdlSurface out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!out) return out;
  const std::vector<Span> columns = spans(image->w, width);
  const std::vector<Span> rows = spans(image->h, height);
  SDL_LockSurface(image);
  for (int y = 0; y < height; ++y) {
    const Span& row = rows[static_cast<std::size_t>(y)];
    Uint8* line = static_cast<Uint8*>(out->pixels) + y * out->pitch;
    for (int x = 0; x < width; ++x) {
      const Span& column = columns[static_cast<std::size_t>(x)];
      std::array<double, 3> weighted{};
      std::array<double, 3> plain{};
      double alpha = 0;
      double total = 0;
      for (std::size_t dy = 0; dy < row.weights.size(); ++dy) {
        for (std::size_t dx = 0; dx < column.weights.size(); ++dx) {
          // The share of the source pixel's area under this output pixel: half a column and half a
          // row make a quarter.
          const double w = row.weights[dy] * column.weights[dx];
          const Uint8* p = pixel_at(image, column.first + static_cast<int>(dx),
                                    row.first + static_cast<int>(dy));
          for (int c = 0; c < 3; ++c) {
            weighted[c] += w * p[c] * p[3];
            plain[c] += w * p[c];
          }
          alpha += w * p[3];
          total += w;
        }
      }
      Uint8* q = line + x * 4;
      for (int c = 0; c < 3; ++c)
        q[c] = static_cast<Uint8>(std::lround(alpha > 0 ? weighted[c] / alpha : plain[c] / total));
      q[3] = static_cast<Uint8>(std::lround(alpha / total));
    }
  }
  SDL_UnlockSurface(image);
  return out;
}

DecodedSprite decode_sprite(const SpriteInfo& sprite, const std::string& asset_dir,
                            double density) {
  const std::string path = asset_dir + "/" + sprite.file;
  SdlSurface loaded(IMG_Load(path.c_str()));
  if (!loaded) return {{}, path + ": " + IMG_GetError()};
  // Origins and collision shapes are in the sprite's world pixels; an image of another shape
  // would skew both.
  const std::optional<int> own = pixel_density(loaded->w, loaded->h, sprite.width, sprite.height);
  if (!own) {
    return {{},
            path + ": image is " + size_text(loaded->w, loaded->h) +
                ", not a whole multiple of the manifest's " +
                size_text(sprite.width, sprite.height)};
  }
  SdlSurface image = as_rgba(std::move(loaded));
  DecodedSprite out;
  out.levels.density = *own;
  out.levels.ink = InkBox{0, 0, sprite.width, sprite.height};
  if (image) {
    // Measured before shrinking, while a world pixel is still a whole number of image pixels, so
    // the crop falls exactly on world pixel edges.
    const InkBox ink = inked_box(image.get(), *own);
    if (ink.width != sprite.width || ink.height != sprite.height) {
      image = crop(image.get(),
                   SDL_Rect{ink.x * *own, ink.y * *own, ink.width * *own, ink.height * *own});
      out.levels.ink = ink;
    }
  }
  // Art is never enlarged: a file at density 2 stays at 2 when 3 is asked for. At density 4 with 3
  // asked for, ink 6 world pixels wide goes from 24 image pixels to 18.
  if (image && density < *own) {
    image = shrink(image.get(), static_cast<int>(std::ceil(out.levels.ink.width * density)),
                   static_cast<int>(std::ceil(out.levels.ink.height * density)));
    out.levels.density = density;
  }
  // A null image from the conversion, the crop or the shrinking skips the steps after it and ends
  // up here.
  if (!image) return {{}, path + ": " + SDL_GetError()};
  out.levels.levels.push_back(std::move(image));
  // Each copy must have half the density of the one before, as level_for counts on it. From 1.41
  // the copies hold 1.41, 0.71 and 0.35; 0.18 is below the limit.
  for (double next = out.levels.density / 2; next >= smallest_density; next /= 2) {
    SDL_Surface* last = out.levels.levels.back().get();
    // Halving a single pixel gives a single pixel again, so more copies would add nothing.
    if (last->w < 2 && last->h < 2) break;
    SdlSurface half = halve(last);
    if (!half) return {{}, path + ": " + SDL_GetError()};
    out.levels.levels.push_back(std::move(half));
  }
  return out;
}

}  // namespace zintra
