/*
 * Checks ease at sample points of the linear and the two overshooting curves, then where those two
 * peak and where they first cross their final value.
 */
#include "foundation/easing.h"

#include <gtest/gtest.h>

namespace zintra {
namespace {

struct EasingRow {
  double fraction;
  double linear;
  double out_back;
  double out_back2;
};

// (value - start) / change at t / d, for each curve.
constexpr EasingRow reference[] = {
    {0, 0, 0, 0},
    {0.25, 0.25, 1.140625, 0.859375},
    {0.5, 0.5, 1.375, 1.125},
    {0.75, 0.75, 1.171875, 1.078125},
    {1, 1, 1, 1},
};

TEST(Easing, MatchesTheReferenceTableForEveryCurve) {
  // None of these is 0 or 1, so leaving one out shows: at 0.25 EaseOutBack has to give 10 - 4 *
  // 1.140625 = 5.4375.
  const double start = 10, change = -4, d = 2;
  for (const EasingRow& row : reference) {
    SCOPED_TRACE(row.fraction);
    const double t = row.fraction * d;
    EXPECT_NEAR(ease(Ease::EaseLinear, t, start, change, d), start + change * row.linear, 1e-9);
    EXPECT_NEAR(ease(Ease::EaseOutBack, t, start, change, d), start + change * row.out_back, 1e-9);
    EXPECT_NEAR(ease(Ease::EaseOutBack2, t, start, change, d), start + change * row.out_back2,
                1e-9);
  }
}

// With w = t - 1, EaseOutBack's expected values fit 1 + 5w^3 + 4w^2: flat at w = -8/15, which is t
// = 7/15, and back at 1 for w = -4/5, which is t = 0.2.
TEST(Easing, BackCurvesPeakWhereTheyShould) {
  EXPECT_NEAR(ease(Ease::EaseOutBack, 7.0 / 15, 0, 1, 1), 1.3793, 1e-4);
  EXPECT_NEAR(ease(Ease::EaseOutBack2, 5.0 / 9, 0, 1, 1), 1.1317, 1e-4);
  EXPECT_NEAR(ease(Ease::EaseOutBack, 0.2, 0, 1, 1), 1, 1e-12);
  EXPECT_NEAR(ease(Ease::EaseOutBack2, 1.0 / 3, 0, 1, 1), 1, 1e-12);
}

}  // namespace
}  // namespace zintra
