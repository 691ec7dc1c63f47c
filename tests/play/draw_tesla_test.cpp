/*
 * Checks the shape of a drawn bolt and its use of random numbers by reading back the line draws it
 * leaves on the canvas. The fixture's bolt() starts a frame, draws once and returns the strands,
 * and the cases compare their points with the straight line between the ends. All calls in a case
 * share one session and its random generator, so repeated bolts differ.
 */
#include "play/draw_tesla.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/support/game_session.h"

namespace zintra::test {
namespace {

class DrawTeslaTest : public ::testing::Test {
 protected:
  // The strands of one call, each as its points.
  std::vector<std::vector<Point>> bolt(double x1, double y1, double x2, double y2) {
    HeadlessCanvas& canvas = game.session.device().canvas;
    canvas.begin_frame(View{}, Rgb{});
    draw_tesla(game.session.game().context(), x1, y1, x2, y2);
    std::vector<std::vector<Point>> strands;
    for (const DrawCall& call : canvas.draws()) {
      if (call.kind != DrawCall::Kind::lines) continue;
      const auto points = canvas.points_of(call);
      // The points are copied out, so a bolt can still be compared after the next one has been
      // drawn on the same canvas.
      strands.emplace_back(points.begin(), points.end());
    }
    return strands;
  }

  GameSession game;
};

TEST_F(DrawTeslaTest, ThreeStrandsOfSixteenSegmentsWithExactEnds) {
  const auto strands = bolt(10, 20, 300, 450);
  ASSERT_EQ(strands.size(), 3u);
  for (const auto& strand : strands) {
    // Sixteen segments need seventeen points, both ends included.
    ASSERT_EQ(strand.size(), 17u);
    EXPECT_EQ(strand.front().x, 10);
    EXPECT_EQ(strand.front().y, 20);
    EXPECT_EQ(strand.back().x, 300);
    EXPECT_EQ(strand.back().y, 450);
  }
}

TEST_F(DrawTeslaTest, StraightBoltsJitterAcrossOnlyByAtMostTen) {
  const struct {
    Point from, to;
    bool horizontal;
  } cases[] = {{{0, 100}, {320, 100}, true},
               {{50, 0}, {50, 480}, false},
               {{70, 70}, {70, 70}, true}};  // equal points: direction 0
  for (const auto& row : cases) {
    for (const auto& strand : bolt(row.from.x, row.from.y, row.to.x, row.to.y)) {
      // The two end points are left out, as they carry no jitter.
      for (std::size_t i = 1; i + 1 < strand.size(); ++i) {
        // Point 4 of 16 lies a quarter of the way along, at x = 80 on the bolt that is 320 long.
        const double along = static_cast<double>(i) / 16;
        const Point base{row.from.x + (row.to.x - row.from.x) * along,
                         row.from.y + (row.to.y - row.from.y) * along};
        const double across = row.horizontal ? strand[i].y - base.y : strand[i].x - base.x;
        const double stray = row.horizontal ? strand[i].x - base.x : strand[i].y - base.y;
        EXPECT_LE(std::abs(across), 10);
        EXPECT_NEAR(stray, 0, 1e-9);
      }
    }
  }
}

TEST_F(DrawTeslaTest, EachCallTakesNinetyRandomNumbersAndDrawsAnewBolt) {
  Random& random = game.session.runtime().random();
  const std::uint64_t before = random.draws();
  const auto first = bolt(0, 0, 200, 100);
  // Three strands with 15 inner points each make 45 points, so 90 draws come to two per point. A
  // changed count would shift every later random choice under the same seed.
  EXPECT_EQ(random.draws() - before, 90u);
  const auto second = bolt(0, 0, 200, 100);
  // The bolt is slanted so that jitter across it also moves x; on a level bolt this x would be the
  // same each time.
  EXPECT_NE(first[0][5].x, second[0][5].x);
}

}  // namespace
}  // namespace zintra::test
