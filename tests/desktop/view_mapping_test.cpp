#include "platform/view_mapping.h"

#include <gtest/gtest.h>

#include "backends/sdl/sprite_placement.h"

namespace zintra {
namespace {

// The game screen's fitted view on the 576 x 1024 window, scrolled to follow the spark, with
// the port moved off the corner so both offsets count.
constexpr View scrolled{100, -50, 720, 1280, 10, 20, 576, 1024};

TEST(ViewMapping, MapsWorldToPortThroughTheView) {
  const ViewMapping mapping(scrolled);
  struct Case {
    Point world, port;
  };
  const Case cases[] = {
      {{100, -50}, {10, 20}},        // the view's corner is the port's corner
      {{820, 1230}, {586, 1044}},    // the opposite corner
      {{460, 590}, {298, 532}},      // the centre
      {{0, 0}, {10 - 80, 20 + 40}},  // outside the view still maps linearly
  };
  for (const Case& c : cases) {
    const Point port = mapping.to_port(c.world);
    EXPECT_DOUBLE_EQ(port.x, c.port.x) << c.world.x << "," << c.world.y;
    EXPECT_DOUBLE_EQ(port.y, c.port.y) << c.world.x << "," << c.world.y;
    const Point back = mapping.to_world(port);
    EXPECT_NEAR(back.x, c.world.x, 1e-9);
    EXPECT_NEAR(back.y, c.world.y, 1e-9);
  }
  EXPECT_DOUBLE_EQ(mapping.scale_x(), 0.8);
  EXPECT_DOUBLE_EQ(mapping.scale_y(), 0.8);
}

TEST(ViewMapping, CroppedViewScalesEachAxisOnItsOwn) {
  // A 1080 x 2340 display: the view is a 591 x 1280 strip at left 64.5.
  const ViewMapping mapping(View{64.5, 0, 591, 1280, 0, 0, 1080, 2340});
  const Point left_edge = mapping.to_port(Point{64.5, 640});
  EXPECT_DOUBLE_EQ(left_edge.x, 0);
  EXPECT_DOUBLE_EQ(left_edge.y, 1170);
  const Point right_edge = mapping.to_port(Point{655.5, 1280});
  EXPECT_DOUBLE_EQ(right_edge.x, 1080);
  EXPECT_DOUBLE_EQ(right_edge.y, 2340);
}

TEST(ViewMapping, EmptyViewDoesNotDivideByZero) {
  const ViewMapping mapping(View{5, 6, 0, 0, 1, 2, 576, 1024});
  const Point port = mapping.to_port(Point{100, 100});
  EXPECT_DOUBLE_EQ(port.x, 1);
  EXPECT_DOUBLE_EQ(port.y, 2);
  const Point world = mapping.to_world(Point{300, 300});
  EXPECT_DOUBLE_EQ(world.x, 5);
  EXPECT_DOUBLE_EQ(world.y, 6);
}

// A 100 x 50 sprite whose origin is off-centre, so a mirror has to move the rectangle.
SpriteInfo off_centre_sprite() {
  SpriteInfo sprite;
  sprite.width = 100;
  sprite.height = 50;
  sprite.origin_x = 20;
  sprite.origin_y = 10;
  return sprite;
}

TEST(SpritePlacement, KeepsTheOriginOnThePointWhateverTheScale) {
  const ViewMapping mapping(View{0, 0, 720, 1280, 0, 0, 360, 640});  // half size
  struct Case {
    double scale_x, scale_y;
    SpritePlacement expected;
  };
  const Case cases[] = {
      {1, 1, {100 - 10, 200 - 5, 50, 25, 10, 5, false, false}},
      {2, 0.5, {100 - 20, 200 - 2.5, 100, 12.5, 20, 2.5, false, false}},
      // Mirrored, the origin sits 80 pixels from the image's new left edge.
      {-1, 1, {100 - 40, 200 - 5, 50, 25, 40, 5, true, false}},
      {1, -2, {100 - 10, 200 - 40, 50, 50, 10, 40, false, true}},
  };
  for (const Case& c : cases) {
    const SpritePlacement p =
        place_sprite(mapping, whole_frame(off_centre_sprite()), 200, 400, c.scale_x, c.scale_y);
    SCOPED_TRACE(testing::Message() << "scale " << c.scale_x << " x " << c.scale_y);
    EXPECT_DOUBLE_EQ(p.x, c.expected.x);
    EXPECT_DOUBLE_EQ(p.y, c.expected.y);
    EXPECT_DOUBLE_EQ(p.width, c.expected.width);
    EXPECT_DOUBLE_EQ(p.height, c.expected.height);
    EXPECT_DOUBLE_EQ(p.pivot_x, c.expected.pivot_x);
    EXPECT_DOUBLE_EQ(p.pivot_y, c.expected.pivot_y);
    EXPECT_EQ(p.flip_x, c.expected.flip_x);
    EXPECT_EQ(p.flip_y, c.expected.flip_y);
    // The pivot, where SDL turns the sprite, is the mapped origin.
    EXPECT_DOUBLE_EQ(p.x + p.pivot_x, 100);
    EXPECT_DOUBLE_EQ(p.y + p.pivot_y, 200);
  }
}

}  // namespace
}  // namespace zintra
