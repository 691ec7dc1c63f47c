// Where the desktop window opens, the portrait area a wide window gives the game, and what a
// pointer means inside and outside that area.
#include <gtest/gtest.h>

#include <vector>

#include "backends/sdl/area_input.h"
#include "backends/sdl/window_placement.h"
#include "platform/portrait_area.h"

namespace zintra {
namespace {

constexpr Size requested{576, 1024};

TEST(WindowPlacement, OpensAtTheRequestOrTheLargestNineBySixteenThatFits) {
  struct Case {
    const char* screen;
    Size room;
    Size expected;
  };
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
  const WindowRect bare = centred_window(requested, usable, WindowBorders{});
  EXPECT_EQ(bare, (WindowRect{476, 30, 414, 736}));
  const WindowRect framed = centred_window(requested, usable, WindowBorders{30, 1, 1, 1});
  EXPECT_EQ(framed, (WindowRect{485, 60, 396, 704}));
  EXPECT_GE(framed.y - 30, usable.y);
  EXPECT_LE(framed.y + framed.height + 1, usable.y + usable.height);
}

TEST(WindowPlacement, ReopensWhereThePlayerLeftItOnlyWhileThatIsOnScreen) {
  const std::vector<WindowRect> two_displays = {{0, 0, 1920, 1040}, {1920, 0, 1366, 740}};
  struct Case {
    const char* what;
    WindowRect saved;
    bool reopened;
  };
  const Case cases[] = {
      {"on the primary display", {100, 50, 600, 900}, true},
      {"on the second display", {2000, 10, 400, 700}, true},
      {"hanging off the left edge", {-200, 50, 600, 900}, true},
      {"its title bar above every display", {100, -40, 600, 900}, false},
      {"on a display that is gone", {4000, 100, 400, 700}, false},
      {"larger than the display it is on", {2000, 10, 576, 1024}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(still_fits(c.saved, two_displays), c.reopened);
    const std::optional<WindowRect> opened = opening_window(requested, c.saved, two_displays);
    ASSERT_TRUE(opened);
    EXPECT_EQ(*opened == c.saved, c.reopened);
  }
  EXPECT_EQ(opening_window(requested, std::nullopt, two_displays), (WindowRect{672, 8, 576, 1024}));
  EXPECT_FALSE(opening_window(requested, std::nullopt, {}));
}

TEST(PortraitArea, FillsTheWindowUpToThreeByFourThenCentresThatShape) {
  struct Case {
    Size window;
    PortraitArea area;
  };
  const Case cases[] = {
      {{576, 1024}, {0, 0, 576, 1024}},   // the game's own shape
      {{768, 1024}, {0, 0, 768, 1024}},   // exactly 3:4 still fills
      {{1000, 500}, {312, 0, 375, 500}},  // landscape
      {{1600, 900}, {462, 0, 675, 900}},
      {{1920, 1080}, {555, 0, 810, 1080}},
      {{0, 0}, {0, 0, 1, 1}},  // minimised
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
  const PortraitArea area = portrait_area(Size{1600, 900});
  using Kind = InputEvent::Kind;
  struct Case {
    Kind kind;
    Point window;
    bool heard;
    Kind heard_as;
    Point at;
  };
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
    ASSERT_EQ(heard.has_value(), c.heard);
    if (!heard) continue;
    EXPECT_EQ(heard->kind, c.heard_as);
    EXPECT_DOUBLE_EQ(heard->x, c.at.x);
    EXPECT_DOUBLE_EQ(heard->y, c.at.y);
  }
}

}  // namespace
}  // namespace zintra
