#include "backends/sdl/sprite_images.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <future>
#include <thread>

namespace zintra {
namespace {

// Halved copies stop once the copy's density is this small: windows are never that small.
constexpr double smallest_density = 0.2;

std::string size_text(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

const Uint8* pixel_at(const SDL_Surface* image, int x, int y) {
  return static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
}

}  // namespace

std::optional<int> pixel_density(int image_width, int image_height, int world_width,
                                 int world_height) {
  if (world_width <= 0 || world_height <= 0 || image_width % world_width != 0) return {};
  const int density = image_width / world_width;
  if (density < 1 || image_height != world_height * density) return {};
  return density;
}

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

struct Decoded {
  SpriteLevels levels;
  std::string error;
};

Decoded decode_one(const SpriteInfo& sprite, const std::string& asset_dir, double densest_shown) {
  const std::string path = asset_dir + "/" + sprite.file;
  SdlSurface loaded(IMG_Load(path.c_str()));
  if (!loaded) return {{}, path + ": " + IMG_GetError()};
  // Origins and collision shapes are in the sprite's world pixels; an image of another shape
  // would skew both.
  const std::optional<int> density =
      pixel_density(loaded->w, loaded->h, sprite.width, sprite.height);
  if (!density) {
    return {{},
            path + ": image is " + size_text(loaded->w, loaded->h) +
                ", not a whole multiple of the manifest's " +
                size_text(sprite.width, sprite.height)};
  }
  Decoded out;
  out.levels.density = *density;
  out.levels.levels.emplace_back(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  loaded.reset();
  for (double next = *density / 2.0; next >= smallest_density; next /= 2) {
    SDL_Surface* last = out.levels.levels.back().get();
    if (last == nullptr) return {{}, path + ": " + SDL_GetError()};
    if (last->w < 2 && last->h < 2) break;
    SdlSurface half = halve(last);
    if (!half) return {{}, path + ": " + SDL_GetError()};
    // A copy denser than the next one that is still dense enough is never drawn from.
    if (next >= densest_shown) {
      out.levels.levels.clear();
      out.levels.density = next;
    }
    out.levels.levels.push_back(std::move(half));
  }
  return out;
}

}  // namespace

SpriteImages decode_sprite_images(const AssetManifest& manifest, const std::string& asset_dir,
                                  double densest_shown) {
  // The largest images take most of the time; interleaving spreads them over the threads.
  const std::size_t count = manifest.sprites.size();
  const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
  std::vector<Decoded> done(count);
  std::vector<std::future<void>> work;
  for (std::size_t first = 0; first < threads; ++first) {
    work.push_back(std::async(std::launch::async, [&, first] {
      for (std::size_t i = first; i < count; i += threads)
        done[i] = decode_one(manifest.sprites[i], asset_dir, densest_shown);
    }));
  }
  for (std::future<void>& w : work)
    w.wait();
  SpriteImages decoded;
  for (Decoded& d : done) {
    if (!d.error.empty()) {
      decoded.error = std::move(d.error);
      return decoded;
    }
    decoded.sprites.push_back(std::move(d.levels));
  }
  return decoded;
}

}  // namespace zintra
