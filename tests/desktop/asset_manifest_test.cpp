/*
 * Checks the asset manifest parser against one fixed set of sprite, font and sound names. A good
 * manifest must fill the slot of each name and give its shapes relative to the sprite's origin. A
 * table of damaged ones must each be refused with a message that holds the expected words.
 */
#include "platform/asset_manifest.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace zintra {
namespace {

// The order here sets the slots: player is sprites[0] and angle sprites[1], though the good
// manifest lists angle first.
constexpr std::array<std::string_view, 2> sprites = {"player", "angle"};
constexpr std::array<std::string_view, 1> fonts = {"font_score"};
constexpr std::array<std::string_view, 1> sounds = {"music"};

Result<AssetManifest> parse(std::string_view text) {
  return parse_manifest(text, AssetNames{sprites, fonts, sounds});
}

// Listed out of order, with comments, blank lines and tabs, as a hand-edited file might be.
constexpr std::string_view good = R"(# the game's assets
sound music sounds/music.wav
sprite angle sprites/angle.png 176 176 88 88 polygon 88 4 108 52 68 52

sprite	player sprites/player.png 48 48 24 24	circle 24 24 20  # the spark
font font_score fonts/DejaVuSans-Bold.ttf 72
)";

TEST(AssetManifest, ReadsEveryEntryIntoItsNamesSlot) {
  const Result<AssetManifest> result = parse(good);
  // Stops the test here on failure, since the next line dereferences the result.
  ASSERT_TRUE(result) << result.error();
  const AssetManifest& m = *result;
  ASSERT_EQ(m.sprites.size(), 2u);
  EXPECT_EQ(m.sprites[0].name, "player");
  EXPECT_EQ(m.sprites[0].file, "sprites/player.png");
  EXPECT_EQ(m.sprites[0].width, 48);
  EXPECT_DOUBLE_EQ(m.sprites[0].origin_y, 24);
  EXPECT_EQ(m.sprites[0].shape.kind, Shape::Kind::circle);
  EXPECT_DOUBLE_EQ(m.sprites[0].shape.centre.x, 0);  // relative to the origin
  EXPECT_DOUBLE_EQ(m.sprites[0].shape.radius, 20);

  const Shape& arrow = m.sprites[1].shape;
  ASSERT_EQ(arrow.kind, Shape::Kind::polygon);
  ASSERT_EQ(arrow.points.size(), 3u);
  // Points have the origin (88, 88) taken off: (88, 4) becomes (0, -84), and the x of (68, 52)
  // becomes -20.
  EXPECT_DOUBLE_EQ(arrow.points[0].x, 0);
  EXPECT_DOUBLE_EQ(arrow.points[0].y, -84);
  EXPECT_DOUBLE_EQ(arrow.points[2].x, -20);

  EXPECT_EQ(m.fonts[0].size, 72);
  EXPECT_EQ(m.sounds[0].file, "sounds/music.wav");
}

TEST(AssetManifest, RejectsDamagedManifestsNamingTheFault) {
  const std::string rest =
      "sprite angle a.png 10 10 5 5 none\nfont font_score f.ttf 72\nsound music m.wav\n";
  struct Case {
    std::string text;
    const char* error;  // a part of the message that names what is wrong
  };
  // Each text has one fault, so the message can come from nothing else. In the overflow cases,
  // 1e308 less an origin of -1e308 is 2e308, beyond the largest double of about 1.8e308, and
  // becomes infinite. NUL bytes are added as std::string(1, '\0') because a plain literal would
  // end at them; the message shows them as '?'. The empty text names player, the first sprite in
  // the list.
  const Case cases[] = {
      {"sprite ghost g.png 10 10 5 5 none\n" + rest, "unknown sprite 'ghost'"},
      {rest, "sprite 'player' is missing"},
      {"sprite player p.png 10 10 5 5 none\n" + rest + "sprite player p.png 10 10 5 5 none\n",
       "line 5: sprite 'player' listed twice"},
      {"sprite player p.png 1O 10 5 5 none\n" + rest, "bad size of sprite 'player'"},
      {"sprite player p.png 10 10 5 x none\n" + rest, "bad origin of sprite 'player'"},
      {"sprite player p.png 10 10 5 5 circle 5 5\n" + rest, "bad shape of sprite 'player'"},
      {"sprite player p.png 10 10 5 5 polygon 0 0 1 1\n" + rest, "bad shape of sprite 'player'"},
      {"sprite player p.png 10 10 5 5 square 1\n" + rest, "bad shape of sprite 'player'"},
      {"sprite player p.png 10 10 5 5 circle 5 5 nan\n" + rest, "bad shape number"},
      {"sprite player ../p.png 10 10 5 5 none\n" + rest, "bad file name '../p.png'"},
      {"sprite player /etc/p.png 10 10 5 5 none\n" + rest, "bad file name"},
      // A file name cut short at a NUL byte would open another file.
      {"sprite player p.png" + std::string(1, '\0') + "x 10 10 5 5 none\n" + rest,
       "bad file name 'p.png?x'"},
      {"sprite player p.png 10 10 5 5 none\nsprite angle a.png 10 10 5 5 none\n"
       "font font_score f.ttf" +
           std::string(1, '\0') + " 72\nsound music m.wav\n",
       "bad file name 'f.ttf?'"},
      // Each number is finite; the point relative to the origin is not.
      {"sprite player p.png 10 10 -1e308 5 circle 1e308 5 1\n" + rest,
       "bad shape of sprite 'player'"},
      {"sprite player p.png 10 10 5 1e308 polygon 0 0 1 0 0 -1e308\n" + rest,
       "bad shape of sprite 'player'"},
      {"sprite player p.png 10 10 5 5 none\nfont font_score f.ttf big\nsound music m.wav\n"
       "sprite angle a.png 10 10 5 5 none\n",
       "line 2: bad size of font 'font_score'"},
      {"sprite player p.png 10 10 5 5 none\n" + rest + "music m.wav\n", "unknown entry 'music'"},
      {"", "sprite 'player' is missing"},
  };
  for (const Case& c : cases) {
    const Result<AssetManifest> result = parse(c.text);
    EXPECT_FALSE(result) << c.text;
    // Looks for a part of the message only, so the words around it can change without breaking the
    // case.
    EXPECT_NE(result.error().find(c.error), std::string::npos)
        << "got '" << result.error() << "' for:\n"
        << c.text;
  }
}

}  // namespace
}  // namespace zintra
