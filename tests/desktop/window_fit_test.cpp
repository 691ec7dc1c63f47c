// Where the desktop window opens, the portrait area a wide window gives the game, and what a
// pointer means inside and outside that area.
#include <gtest/gtest.h>

#include <vector>

#include "backends/sdl/area_input.h"
#include "backends/sdl/window_placement.h"
#include "platform/portrait_area.h"

namespace zintra {
namespace {

// Checks window geometry as plain arithmetic on rectangles, without opening a window. The
// placement tests go from choosing a 9 x 16 size, through centring it with its frame, to reopening
// a saved window on the displays present. The area tests then take a window's size to the portrait
// area inside it, and a pointer through to_area and input_for_game to what the game hears. This
// size is 64 steps of 9 x 16 and is the starting request for the placement tests.
constexpr Size requested{576, 1024};

TEST(WindowPlacement, OpensAtTheRequestOrTheLargestNineBySixteenThatFits) {
  struct Case {
    const char* screen;
    Size room;
    Size expected;
  };
  // Sizes go in whole steps of 9 x 16, up to the request. In 1366 x 740 the height allows 46
  // steps, giving 414 x 736; in 300 x 2000 the width allows 33, giving 297 x 528. A room narrower
  // than one step uses its full width, and 8 * 16 / 9 rounds down to 14.
  const Case cases[] = {
      {"1920 x 1200, no panel", {1920, 1200}, {576, 1024}},
      {"1920 x 1080 less a 40-pixel panel", {1920, 1040}, {576, 1024}},
      {"1366 x 768 less a 28-pixel panel", {1366, 740}, {414, 736}},
      {"a narrow, tall room", {300, 2000}, {297, 528}},
      {"smaller than one 9 x 16 step", {8, 100}, {8, 14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const Size size = largest_fitting(requested, c.room);
    EXPECT_EQ(size.width, c.expected.width);
    EXPECT_EQ(size.height, c.expected.height);
    EXPECT_LE(size.width, c.room.width);
    EXPECT_LE(size.height, c.room.height);
  }
}

TEST(WindowPlacement, CentresTheFramedWindowInTheUsableArea) {
  // A panel along the top of a 1366 x 768 screen and a 30-pixel title bar.
  const WindowRect usable{0, 28, 1366, 740};
  // Without borders, x is (1366 - 414) / 2 = 476 and y is 28 + (740 - 736) / 2 = 30.
  const WindowRect bare = centred_window(requested, usable, WindowBorders{});
  EXPECT_EQ(bare, (WindowRect{476, 30, 414, 736}));
  // The borders come off the room first: 740 - 31 = 709 leaves 44 steps, 396 x 704. The framed
  // whole, 398 x 735, is centred at 484, 30, and the client area starts one pixel right of and 30
  // below that corner.
  const WindowRect framed = centred_window(requested, usable, WindowBorders{30, 1, 1, 1});
  EXPECT_EQ(framed, (WindowRect{485, 60, 396, 704}));
  EXPECT_GE(framed.y - 30, usable.y);
  EXPECT_LE(framed.y + framed.height + 1, usable.y + usable.height);
}

TEST(WindowPlacement, GrowsOnALargeDisplayToAbout85PercentOfItsHeight) {
  struct Case {
    const char* screen;
    Size room;
    Size expected;
  };
  // The growth is measured on the usable height: 0.85 * 2120 = 1802 holds 112 steps, hence 1008 x
  // 1792. For 1040 it would be 884, less than the request, so the request stands; on the smallest
  // screen even that is cut to what fits.
  const Case cases[] = {
      {"3840 x 2160 less a 40-pixel panel", {3840, 2120}, {1008, 1792}},
      {"2560 x 1440", {2560, 1440}, {684, 1216}},
      {"1920 x 1080, too small for the request", {1920, 1040}, {576, 1024}},
      {"1366 x 768", {1366, 740}, {414, 736}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const Size size = opening_size(requested, c.room);
    EXPECT_EQ(size.width, c.expected.width);
    EXPECT_EQ(size.height, c.expected.height);
  }
}

TEST(WindowPlacement, ReopensExactlyWhereItWasLeftButWhollyInsideAUsableArea) {
  // A primary display with a panel along its bottom, and a laptop screen to its right.
  const std::vector<WindowRect> two_displays = {{0, 0, 1920, 1040}, {1920, 0, 1366, 740}};
  // The cases below show 20 pixels on top, 5 at the bottom and 1 on each side.
  const WindowBorders frame{20, 1, 5, 1};
  struct Case {
    const char* what;
    WindowRect saved;  // the frame's corner and the client area's size
    WindowRect client;
  };
  // The whole frame has to fit, not just the client area. Touching the panel, 115 + 20 + 900 + 5
  // is exactly 1040, so nothing moves. Below the laptop's bottom, the 729-high frame is raised to
  // 740 - 729 = 11, and its client area starts at 31. The window from the lost display goes to the
  // first one, against its right edge: 1920 - 402 + 1 = 1519.
  const Case cases[] = {
      {"on the primary display", {100, 50, 600, 900}, {101, 70, 600, 900}},
      {"on the second display", {2000, 10, 396, 704}, {2001, 30, 396, 704}},
      {"touching the panel", {100, 115, 600, 900}, {101, 135, 600, 900}},
      {"two thirds below the laptop's bottom", {2400, 700, 396, 704}, {2401, 31, 396, 704}},
      {"hanging off the left edge", {-200, 50, 600, 900}, {1, 70, 600, 900}},
      {"its title bar above every display", {100, -40, 600, 900}, {101, 20, 600, 900}},
      {"on a display that is gone", {4000, 100, 400, 700}, {1519, 120, 400, 700}},
      {"larger than the display it is on", {2000, 10, 576, 1024}, {2001, 30, 396, 704}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WindowRect client = reopened_window(c.saved, two_displays, frame);
    // The saved corner is the frame's and the result is the client area's, so frame_corner has to
    // convert back before the second call. Without it the window would creep down and right at
    // every start.
    EXPECT_EQ(client, c.client);
    // What is remembered of it reopens it in the same place.
    EXPECT_EQ(reopened_window(frame_corner(client, frame), two_displays, frame), client);
  }
  // With nothing saved, the window is centred on the first display: (1920 - 576) / 2 = 672 and
  // (1040 - 1024) / 2 = 8.
  EXPECT_EQ(opening_window(requested, std::nullopt, two_displays), (WindowRect{672, 8, 576, 1024}));
  EXPECT_EQ(opening_window(requested, WindowRect{100, 50, 600, 900}, two_displays),
            (WindowRect{100, 50, 600, 900}));
  // With no display to place it on, there is no rectangle at all, so a caller must test the result
  // before using it.
  EXPECT_FALSE(opening_window(requested, std::nullopt, {}));
}

TEST(PortraitArea, FillsTheWindowFromNineByTwentyOneToThreeByFourThenCentresThoseShapes) {
  struct Case {
    Size window;
    PortraitArea area;
  };
  // Too wide a window is limited by its height: 500 * 3 / 4 = 375, and the left band is 625 / 2,
  // rounded down to 312. Too tall a one is limited by its width: 400 * 21 / 9 gives 933, with 33
  // above. A window of no size still gets a 1 x 1 area.
  const Case cases[] = {
      {{576, 1024}, {0, 0, 576, 1024}},   // the game's own shape
      {{768, 1024}, {0, 0, 768, 1024}},   // exactly 3:4 still fills
      {{1000, 500}, {312, 0, 375, 500}},  // landscape
      {{1600, 900}, {462, 0, 675, 900}},
      {{1920, 1080}, {555, 0, 810, 1080}},
      {{400, 1000}, {0, 33, 400, 933}},  // taller than 9:21: bands above and below
      {{900, 2100}, {0, 0, 900, 2100}},  // exactly 9:21 still fills
      {{0, 0}, {0, 0, 1, 1}},            // minimised
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.width << " x " << c.window.height);
    const PortraitArea area = portrait_area(c.window);
    EXPECT_EQ(area.x, c.area.x);
    EXPECT_EQ(area.y, c.area.y);
    EXPECT_EQ(area.width, c.area.width);
    EXPECT_EQ(area.height, c.area.height);
  }
}

TEST(PortraitArea, PointersMapThroughTheAreaAndPressButtonsOnlyInsideIt) {
  // This area is 675 wide and starts at x = 462, so its columns run from 462 to 1136.
  const PortraitArea area = portrait_area(Size{1600, 900});
  using Kind = InputEvent::Kind;
  struct Case {
    Kind kind;
    Point window;
    bool heard;
    Kind heard_as;
    Point at;
  };
  // The pointer is shifted, not scaled: 799 - 462 = 337. Column 1137 is the first one outside, so
  // the right edge is exclusive. Outside, a press still counts as press_anywhere at 0, 0, but a
  // release is dropped.
  const Case cases[] = {
      {Kind::press, {799, 506}, true, Kind::press, {337, 506}},       // the play button
      {Kind::release, {462, 0}, true, Kind::release, {0, 0}},         // the area's corner
      {Kind::press, {100, 450}, true, Kind::press_anywhere, {0, 0}},  // on the backdrop
      {Kind::press, {1137, 450}, true, Kind::press_anywhere, {0, 0}},
      {Kind::release, {1500, 450}, false, Kind::release, {0, 0}},
      {Kind::press_anywhere, {462, 0}, true, Kind::press_anywhere, {0, 0}},  // a key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x << ", " << c.window.y);
    const Point in_area = area.to_area(c.window);
    const auto heard = input_for_game(InputEvent{c.kind, in_area.x, in_area.y}, area.size());
    // Compared before the value is read, so a wrongly dropped event ends the test here; events
    // meant to be dropped have nothing more to check.
    ASSERT_EQ(heard.has_value(), c.heard);
    if (!heard) continue;
    EXPECT_EQ(heard->kind, c.heard_as);
    EXPECT_DOUBLE_EQ(heard->x, c.at.x);
    EXPECT_DOUBLE_EQ(heard->y, c.at.y);
  }
}

}  // namespace
}  // namespace zintra
