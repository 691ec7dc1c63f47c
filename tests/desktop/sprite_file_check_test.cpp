// A sprite's file is judged whole before the window opens: truncation, a flipped byte and a
// wrong size are each caught without decoding the image.
#include "backends/sdl/sprite_file_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/game_session.h"

namespace zintra::test {
namespace {

// Loads one real sprite, damages copies of its bytes in memory and compares the fault text from
// png_fault for each; the second test lets check_sprite_files and check_sprite_file open the files
// themselves. Both tests take the manifest from the shared game files. The reader opens in binary
// mode so that no line ending is translated, and a file that cannot be opened yields no bytes,
// which the size assertion catches.
std::string file_bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream out;
  out << file.rdbuf();
  return out.str();
}

TEST(SpriteFileCheck, FindsEveryKindOfDamageInARealImage) {
  const SpriteInfo& sprite = game_files().manifest.sprites.front();
  const std::string whole = file_bytes(source_asset_dir() + "/" + sprite.file);
  // The 100-byte cut must really lose something, and size() - 12 must not wrap round.
  ASSERT_GT(whole.size(), 200u);
  std::string flipped = whole;
  // XOR turns exactly one bit, so the byte differs whatever it was, while the length stays the
  // same.
  flipped[whole.size() / 2] = static_cast<char>(flipped[whole.size() / 2] ^ 0x10);
  SpriteInfo wider = sprite;
  wider.width += 1;
  struct Case {
    const char* what;
    std::string bytes;
    const SpriteInfo& sprite;
    std::string fault;
  };
  // The last 12 bytes of a PNG are its closing IEND chunk, so that cut leaves the picture data
  // complete.
  const Case cases[] = {
      {"whole", whole, sprite, ""},
      {"cut short", whole.substr(0, 100), sprite, "the image is cut short"},
      {"without its end", whole.substr(0, whole.size() - 12), sprite, "the image is cut short"},
      {"a flipped byte", flipped, sprite, "the image is damaged (a checksum does not match)"},
      {"not a PNG", "GIF89a" + whole.substr(6), sprite, "not a PNG image"},
      {"empty", "", sprite, "not a PNG image"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(png_fault(c.bytes, c.sprite), c.fault) << c.what;
  }
  // The image's width is a multiple of the true width, and one pixel more no longer divides it.
  // The bytes are undamaged, so the fault comes from the manifest's side.
  EXPECT_NE(png_fault(whole, wider).find("not a whole multiple of the manifest's"),
            std::string::npos);
}

TEST(SpriteFileCheck, EveryFileOfTheGameIsWholeAndAMissingOneIsNamed) {
  const Result<void> all = check_sprite_files(game_files().manifest, source_asset_dir());
  EXPECT_TRUE(all.ok()) << all.error();
  // A copy, so the manifest shared by the tests keeps its real file name.
  SpriteInfo missing = game_files().manifest.sprites.front();
  missing.file = "sprites/none.png";
  EXPECT_EQ(check_sprite_file(missing, "/nowhere").error(),
            "/nowhere/sprites/none.png: cannot be read");
}

}  // namespace
}  // namespace zintra::test
