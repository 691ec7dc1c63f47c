// The window's place remembered between launches.
#include "backends/sdl/window_memory.h"

#include <gtest/gtest.h>

namespace zintra {
namespace {

TEST(RememberedWindow, SurvivesTheFileAndRefusesDamagedOnes) {
  const RememberedWindow kept{WindowRect{-120, 40, 414, 736}, true};
  const std::optional<RememberedWindow> read =
      parse_remembered_window(remembered_window_text(kept));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->rect, kept.rect);
  EXPECT_TRUE(read->maximised);

  const char* damaged[] = {
      "",
      "[window]\nx = 1\ny = 2\nwidth = 300\n",                    // no height
      "[window]\nx = 1\ny = 2\nwidth = 300.5\nheight = 500\n",    // not whole
      "[window]\nx = 1\ny = 2\nwidth = 0\nheight = 500\n",        // no size
      "[window]\nx = 1e300\ny = 2\nwidth = 300\nheight = 500\n",  // nowhere
      "[saves]\nx = 1\ny = 2\nwidth = 300\nheight = 500\n",       // another file's section
  };
  for (const char* text : damaged) {
    EXPECT_FALSE(parse_remembered_window(text)) << text;
  }
  const auto plain = parse_remembered_window("[window]\nx = 1\ny = 2\nwidth = 300\nheight = 500\n");
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->maximised);
}

TEST(WindowMemory, KeepsThePlainWindowThroughMaximisingAndFullScreen) {
  const WindowRect opened{476, 2, 414, 736};
  WindowMemory memory(opened);
  const WindowRect moved{300, 10, 414, 736};
  memory.placed(moved, 5000);
  // The maximised size is reported a moment before the window says it is maximised.
  memory.placed(WindowRect{0, 0, 1366, 740}, 9000);
  memory.left_plain_state(9020);
  EXPECT_EQ(memory.remembered(true).rect, moved);
  // A change well before a maximise stands.
  const WindowRect resized{300, 10, 500, 890};
  memory.placed(resized, 12000);
  memory.left_plain_state(15000);
  EXPECT_EQ(memory.remembered(false).rect, resized);
}

}  // namespace
}  // namespace zintra
