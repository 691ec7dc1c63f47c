// The sprites' images: redrawn art keeps every sprite's world geometry, images hold a whole
// density, and the desktop's halved copies shrink them without dark fringes.
#include "backends/sdl/sprite_images.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "backends/sdl/sdl_sprites.h"
#include "content/asset_names.h"
#include "tests/support/game_session.h"

namespace zintra::test {
namespace {

std::vector<std::string> sprite_lines(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (line.rfind("sprite ", 0) == 0) lines.push_back(line);
  }
  return lines;
}

// The line of each sprite, by its name.
std::map<std::string, std::string> by_name(const std::vector<std::string>& lines) {
  std::map<std::string, std::string> out;
  for (const std::string& line : lines) {
    const std::size_t name_end = line.find(' ', 7);
    out[line.substr(7, name_end - 7)] = line;
  }
  return out;
}

// The geometry is the catalogue's (made from it by the build); the shipped manifest must hold
// the same line for every sprite, and none other.
TEST(SpriteImages, EverySpriteKeepsItsWorldSizeOriginAndShape) {
  const std::string manifest = source_asset_dir() + "/manifest.txt";
  const auto tuned = by_name(sprite_lines(ZINTRA_SPRITE_GEOMETRY));
  const auto shipped = by_name(sprite_lines(manifest));
  ASSERT_EQ(tuned.size(), static_cast<std::size_t>(Sprite::count));
  for (const auto& [name, line] : tuned) {
    const auto found = shipped.find(name);
    if (found == shipped.end()) {
      ADD_FAILURE() << manifest << " has no line for sprite " << name;
    } else {
      EXPECT_EQ(found->second, line) << "sprite " << name << " in " << manifest;
    }
  }
  for (const auto& [name, line] : shipped) {
    EXPECT_TRUE(tuned.contains(name))
        << manifest << " has sprite " << name << ", which the catalogue does not list";
  }
}

TEST(SpriteImages, TheGamesImagesDecodeNoDenserThanAsked) {
  struct Case {
    double asked;
    double density;  // of the densest copy made
  };
  const Case cases[] = {{3.5, 3}, {3, 3}, {1.19, 1.19}, {0.5, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    for (std::size_t id = 0; id < game_files().manifest.sprites.size(); ++id) {
      const SpriteInfo& info = game_files().manifest.sprites[id];
      SCOPED_TRACE(info.name);
      const DecodedSprite decoded = decode_sprite(info, source_asset_dir(), c.asked);
      ASSERT_EQ(decoded.error, "");
      const SpriteLevels& sprite = decoded.levels;
      EXPECT_DOUBLE_EQ(sprite.density, c.density);
      ASSERT_GE(sprite.levels.size(), 2u);
      // The inked part of the sprite, within it.
      EXPECT_GE(sprite.ink.x, 0);
      EXPECT_GE(sprite.ink.y, 0);
      EXPECT_LE(sprite.ink.x + sprite.ink.width, info.width);
      EXPECT_LE(sprite.ink.y + sprite.ink.height, info.height);
      const int width = static_cast<int>(std::ceil(sprite.ink.width * c.density));
      EXPECT_EQ(sprite.levels[0]->w, width);
      EXPECT_EQ(sprite.levels[0]->h, static_cast<int>(std::ceil(sprite.ink.height * c.density)));
      EXPECT_EQ(sprite.levels[1]->w, (width + 1) / 2);
    }
  }
}

// Images at 2 image pixels per world pixel, 8 x 6 world pixels, inked in one place or none.
TEST(SpriteImages, TheInkedBoxIsInWholeWorldPixelsWithOneToSpare) {
  struct Case {
    const char* what;
    SDL_Rect inked;  // image pixels; w 0 for none
    InkBox box;
  };
  const Case cases[] = {
      {"nothing inked: the whole image", {0, 0, 0, 0}, {0, 0, 8, 6}},
      {"one pixel in the middle", {7, 5, 1, 1}, {2, 1, 3, 3}},
      {"the top-left corner", {0, 0, 1, 1}, {0, 0, 2, 2}},
      {"to the far edges", {3, 2, 13, 10}, {0, 0, 8, 6}},
      {"a band across", {0, 6, 16, 2}, {0, 2, 8, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SdlSurface image(SDL_CreateRGBSurfaceWithFormat(0, 16, 12, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(image);
    SDL_FillRect(image.get(), nullptr, SDL_MapRGBA(image->format, 200, 10, 10, 0));
    if (c.inked.w > 0) {
      SDL_FillRect(image.get(), &c.inked, SDL_MapRGBA(image->format, 200, 10, 10, 1));
    }
    const InkBox box = inked_box(image.get(), 2);
    EXPECT_EQ(box.x, c.box.x);
    EXPECT_EQ(box.y, c.box.y);
    EXPECT_EQ(box.width, c.box.width);
    EXPECT_EQ(box.height, c.box.height);
  }
}

TEST(SpriteImages, DensityIsOneWholeNumberForBothSides) {
  struct Case {
    int image_w, image_h, world_w, world_h;
    std::optional<int> density;
  };
  const Case cases[] = {
      {128, 128, 128, 128, 1},  {384, 384, 128, 128, 3},  {1680, 540, 560, 180, 3},
      {383, 384, 128, 128, {}}, {384, 256, 128, 128, {}}, {64, 64, 128, 128, {}},
      {10, 10, 0, 10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.image_w << "x" << c.image_h << " for " << c.world_w << "x" << c.world_h);
    EXPECT_EQ(pixel_density(c.image_w, c.image_h, c.world_w, c.world_h), c.density);
  }
}

SdlSurface rgba_image(int width, int height, const std::vector<Uint8>& pixels) {
  SdlSurface image(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
  for (int y = 0; y < height; ++y) {
    std::copy_n(pixels.begin() + y * width * 4, width * 4,
                static_cast<Uint8*>(image->pixels) + y * image->pitch);
  }
  return image;
}

std::vector<Uint8> pixels_of(const SDL_Surface* image) {
  std::vector<Uint8> out;
  for (int y = 0; y < image->h; ++y) {
    const Uint8* row = static_cast<const Uint8*>(image->pixels) + y * image->pitch;
    out.insert(out.end(), row, row + image->w * 4);
  }
  return out;
}

TEST(SpriteImages, HalvingAveragesColourByOpacityAndKeepsAnOddEdge) {
  // Left block: one opaque red pixel among transparent black ones stays red, a quarter opaque.
  // Right column (odd width): white over half-transparent blue averages its two pixels alone.
  const SdlSurface image = rgba_image(3, 2,
                                      {
                                          255, 0,   0,   255, 0, 0, 0, 0,  // red, clear
                                          255, 255, 255, 255,              // white
                                          0,   0,   0,   0,   0, 0, 0, 0,  // clear, clear
                                          0,   0,   255, 128,              // half blue
                                      });
  const SdlSurface half = halve(image.get());
  ASSERT_TRUE(half);
  ASSERT_EQ(half->w, 2);
  ASSERT_EQ(half->h, 1);
  EXPECT_EQ(pixels_of(half.get()), (std::vector<Uint8>{255, 0, 0, 64, 170, 170, 255, 192}));
}

TEST(SpriteImages, ShrinkingWeighsCoverageAndOpacity) {
  // Three pixels into two: each output pixel takes one whole pixel and half of the middle one.
  // The clear middle lends no colour; its coverage still thins the opacity.
  const SdlSurface image = rgba_image(3, 1,
                                      {
                                          255, 0, 0, 255,  // red
                                          0, 255, 0, 0,    // clear green
                                          0, 0, 255, 255,  // blue
                                      });
  const SdlSurface two = shrink(image.get(), 2, 1);
  ASSERT_TRUE(two);
  EXPECT_EQ(pixels_of(two.get()), (std::vector<Uint8>{255, 0, 0, 170, 0, 0, 255, 170}));
  // All clear: the colour is the plain average, kept for filtering at the edges.
  const SdlSurface clear = rgba_image(2, 1, {200, 0, 0, 0, 0, 100, 0, 0});
  EXPECT_EQ(pixels_of(shrink(clear.get(), 1, 1).get()), (std::vector<Uint8>{100, 50, 0, 0}));
}

TEST(SpriteLevels, DrawsFromTheSmallestCopyStillDenseEnough) {
  struct Case {
    double shown;  // port pixels per world pixel
    std::size_t level;
  };
  // Copies at 3, 1.5, 0.75 and 0.375 image pixels per world pixel.
  const Case cases[] = {{4.0, 0},  {3.0, 0}, {2.0, 0}, {1.5, 1}, {0.8, 1},
                        {0.75, 2}, {0.5, 2}, {0.3, 3}, {0.01, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(level_for(3, 4, c.shown), c.level) << c.shown;
  }
  EXPECT_EQ(level_for(1, 1, 0.1), 0u);  // an image without copies
}

TEST(SpriteLevels, DecodesForTheLargestSpriteInQuarterOctaves) {
  struct Case {
    double view_scale;
    double density;
  };
  // The largest sprite is drawn 1.4 times its size; the density rounds up to 2^(k/4).
  const Case cases[] = {{0.55, 0.840896}, {0.8, 1.189207}, {1.125, 1.681793}, {2, 2.828427}};
  for (const Case& c : cases) {
    EXPECT_NEAR(decode_density(c.view_scale), c.density, 1e-6) << c.view_scale;
  }
  // A 3:4 area is cropped to the world's width: its scale is the larger of the two.
  EXPECT_DOUBLE_EQ(largest_view_scale(Size{1920, 1080}), 810.0 / 720);
  EXPECT_DOUBLE_EQ(largest_view_scale(Size{396, 704}), 0.55);
}

}  // namespace
}  // namespace zintra::test
