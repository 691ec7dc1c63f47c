// Every text the game draws on tall phones, measured with the desktop's own fonts at their world
// sizes, stays inside the view with room to spare.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/sdl_fonts.h"
#include "content/game_state.h"
#include "tests/support/game_session.h"

namespace zintra::test {
namespace {

// Text nearer an edge than this looks crowded against it.
constexpr double edge_clearance = 24;

struct DrawnText {
  std::string text;
  FontId font = 0;
  double x = 0;
  HAlign halign = HAlign::center;
  View view;
};

void collect_texts(GameSession& game, std::vector<DrawnText>& out) {
  const HeadlessCanvas& canvas = game.session.device().canvas;
  for (const DrawCall& call : canvas.draws()) {
    if (call.kind != DrawCall::Kind::text) continue;
    out.push_back(DrawnText{canvas.text_of(call), call.asset, call.x, call.halign, canvas.view()});
  }
}

// Every screen's texts, every verdict word, the banner, and scores longer than any run reaches.
std::vector<DrawnText> every_text(Size display) {
  std::vector<DrawnText> texts;
  for (const ScreenId screen : {ScreenId::loading_screen, ScreenId::start_menu}) {
    GameSession game({.display = display, .first = screen});
    game.frames(2);
    collect_texts(game, texts);
  }
  {
    GameSession game({.display = display, .first = ScreenId::game});
    game.frames(2);
    collect_texts(game, texts);
    game.game_state.points = 9999;
    game.frames(1);
    collect_texts(game, texts);
  }
  GameSession game({.display = display, .first = ScreenId::gameover});
  game.game_state.best_score = 100000;
  for (const double points : {0, 1, 6, 11, 16, 26, 51, 76, 101, 201, 9999}) {
    game.game_state.points = points;
    game.frames(2);
    collect_texts(game, texts);
  }
  game.game_state.best_score = 0;
  game.frames(2);
  collect_texts(game, texts);
  return texts;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

class TextFit : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    fonts_ = std::make_unique<SdlFonts>();
    const Result<void> loaded = fonts_->load(game_files().manifest, source_asset_dir());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
  }
  // The faces close before the library does.
  void TearDown() override {
    fonts_.reset();
    TTF_Quit();
  }

  // The line's width in world pixels: the face at its world size.
  int width_of(const std::string& line, FontId font) {
    TTF_Font* face = fonts_->at_size(font, game_files().manifest.fonts[font].size);
    int width = 0;
    int height = 0;
    EXPECT_EQ(TTF_SizeUTF8(face, line.c_str(), &width, &height), 0) << TTF_GetError();
    return width;
  }

 private:
  std::unique_ptr<SdlFonts> fonts_;
};

TEST_F(TextFit, EveryTextStaysInsideTheViewOfTallPhones) {
  // 360 x 800 gives the narrowest view, 576 world pixels.
  for (const Size display : {Size{360, 800}, Size{390, 844}, Size{1080, 2340}}) {
    const std::vector<DrawnText> texts = every_text(display);
    std::vector<std::string> seen;
    for (const DrawnText& drawn : texts) {
      seen.push_back(drawn.text);
      for (const std::string& line : lines_of(drawn.text)) {
        SCOPED_TRACE(testing::Message()
                     << display.width << "x" << display.height << " \"" << line << "\"");
        const int width = width_of(line, drawn.font);
        const double left = drawn.halign == HAlign::left    ? drawn.x
                            : drawn.halign == HAlign::right ? drawn.x - width
                                                            : drawn.x - width / 2.0;
        EXPECT_GE(left, drawn.view.left + edge_clearance);
        EXPECT_LE(left + width, drawn.view.left + drawn.view.width - edge_clearance);
      }
    }
    for (const char* expected : {"LOADING", "v1.7.5", "NEW HIGHSCORE!", "YOU'RE A LEGEND", "9999"})
      EXPECT_NE(std::find(seen.begin(), seen.end(), expected), seen.end()) << expected;
    EXPECT_NE(
        std::find_if(seen.begin(), seen.end(),
                     [](const std::string& t) { return t.find("JUST DON'T MISS!") != t.npos; }),
        seen.end());
  }
}

}  // namespace
}  // namespace zintra::test
