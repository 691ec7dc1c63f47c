#include "backends/web/port_mapping.h"

#include <gtest/gtest.h>

#include <string>

namespace zintra {
namespace {

// Where the canvas puts an image pixel (relative to the sprite's origin) under the map.
Point apply(const Affine& m, Point p) {
  return Point{m.a * p.x + m.c * p.y + m.e, m.b * p.x + m.d * p.y + m.f};
}

// A 1080 x 2340 phone: the fitted view is a 591-wide strip of the world, 1.828... port pixels
// per world pixel.
const View phone{64.5, 0, 591, 1280, 0, 0, 1080, 2340};

TEST(PortMapping, MapsTheViewOntoItsPort) {
  const PortMapping map(phone);
  const Point corner = map.to_port(Point{64.5, 0});
  const Point far = map.to_port(Point{64.5 + 591, 1280});
  EXPECT_DOUBLE_EQ(corner.x, 0);
  EXPECT_DOUBLE_EQ(corner.y, 0);
  EXPECT_DOUBLE_EQ(far.x, 1080);
  EXPECT_DOUBLE_EQ(far.y, 2340);

  const View offset{0, 0, 720, 1280, 10, 20, 576, 1024};
  const Point centre = PortMapping(offset).to_port(Point{360, 640});
  EXPECT_DOUBLE_EQ(centre.x, 10 + 288);
  EXPECT_DOUBLE_EQ(centre.y, 20 + 512);
}

TEST(PortMapping, TurnsSpritesCounterClockwiseOnScreen) {
  const View desktop{0, 0, 720, 1280, 0, 0, 576, 1024};  // 0.8 port pixels per world pixel
  const struct {
    double angle, scale_x, scale_y;
    Point image;   // relative to the origin; +x right, +y down in the image
    Point offset;  // expected, from the sprite's place on the port
  } cases[] = {
      {0, 1, 1, {10, 0}, {8, 0}},
      {90, 1, 1, {10, 0}, {0, -8}},  // right turns to up
      {90, 1, 1, {0, 10}, {8, 0}},   // down turns to right
      {180, 1, 1, {10, 0}, {-8, 0}},
      {-90, 1, 1, {10, 0}, {0, 8}},    // clockwise: right turns to down
      {0, 2, 0.5, {10, 10}, {16, 4}},  // each axis scaled before the turn
      {90, 2, 1, {10, 0}, {0, -16}},
      {0, -1, 1, {10, 0}, {-8, 0}},  // mirrored
  };
  const PortMapping map(desktop);
  for (const auto& row : cases) {
    SCOPED_TRACE("angle " + std::to_string(row.angle) + ", scale " + std::to_string(row.scale_x) +
                 " x " + std::to_string(row.scale_y));
    const Affine m = map.sprite(Point{100, 200}, row.scale_x, row.scale_y, row.angle);
    const Point at = apply(m, row.image);
    EXPECT_NEAR(at.x, 80 + row.offset.x, 1e-9);
    EXPECT_NEAR(at.y, 160 + row.offset.y, 1e-9);
  }
}

TEST(PortMapping, AViewOfNoSizeCollapsesInsteadOfDividingByZero) {
  const PortMapping map(View{5, 5, 0, 0, 3, 4, 576, 1024});
  const Point p = map.to_port(Point{100, 100});
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, 4);
  EXPECT_EQ(map.scale_x(), 0);
}

}  // namespace
}  // namespace zintra
