#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/sdl/text_block_layout.h"
#include "backends/sdl/word_wrap.h"

namespace zintra {
namespace {

TEST(TextBlockLayout, AlignsTheBlockAsOneAndEachLineOnTheAnchor) {
  struct Case {
    HAlign halign;
    VAlign valign;
    Point first, second;  // origins of a 60-wide and a 20-wide line, 10 high each
  };
  const Case cases[] = {
      {HAlign::left, VAlign::top, {100, 200}, {100, 210}},
      {HAlign::center, VAlign::middle, {70, 190}, {90, 200}},
      {HAlign::right, VAlign::bottom, {40, 180}, {80, 190}},
  };
  for (const Case& c : cases) {
    const TextBlockLayout layout(Point{100, 200}, 2, 10, c.halign, c.valign);
    const Point first = layout.line_origin(0, 60);
    const Point second = layout.line_origin(1, 20);
    SCOPED_TRACE(testing::Message() << "alignment " << static_cast<int>(c.halign));
    EXPECT_DOUBLE_EQ(first.x, c.first.x);
    EXPECT_DOUBLE_EQ(first.y, c.first.y);
    EXPECT_DOUBLE_EQ(second.x, c.second.x);
    EXPECT_DOUBLE_EQ(second.y, c.second.y);
  }
}

TEST(WordWrap, BreaksAtSpacesWithinTheWidth) {
  // Every character is 10 pixels wide.
  const auto width_of = [](std::string_view text) { return static_cast<int>(text.size()) * 10; };
  struct Case {
    const char* text;
    int width;
    const char* wrapped;
  };
  const Case cases[] = {
      // As few lines as the width allows, as even as they can be: no word left on its own.
      {"Having fun? Leave a rating on the store!", 190,
       "Having fun?\nLeave a rating\non the store!"},
      {"Having fun? Leave a rating on the store!", 300,
       "Having fun? Leave a\nrating on the store!"},
      {"fits on one line", 1000, "fits on one line"},
      {"a enormousword b", 50, "a\nenormousword\nb"},
      {"kept\nbreak here", 1000, "kept\nbreak here"},
      {"  extra   spaces ", 1000, "extra spaces"},
      {"", 100, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wrap_words(c.text, c.width, width_of), c.wrapped) << c.text;
  }
}

}  // namespace
}  // namespace zintra
