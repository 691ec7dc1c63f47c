/*
 * Drives one tween on one probe through play, bounce and delayed play, counting frames at 60 to
 * the second. Start and end values are compared exactly, since a finished tween has to land on its
 * destination without rounding error.
 */
#include "foundation/tween.h"

#include <gtest/gtest.h>

#include "tests/foundation/runtime_fixture.h"

namespace zintra::test {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  // place_probes has to be set before the fixture is built, because building it enters the screen
  // and creates the entity whose id the tween needs. A change of screen runs it again and points
  // entity at the new probe.
  TweenTest() {
    place_probes = [this](Context& c) { entity = &c.create<Probe>(0, 0, "tweened"); };
    fixture = std::make_unique<RuntimeFixture>();
    handle = tweens().create(entity->id());
  }

  Tweens& tweens() { return fixture->runtime.tweens(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      fixture->frame();
  }

  Probe* entity = nullptr;
  std::unique_ptr<RuntimeFixture> fixture;
  TweenHandle handle;
};

TEST_F(TweenTest, PlayOnceAppliesTheStartAtOnceAndEndsExactlyOnTheDestination) {
  tweens().play(handle, TweenProperty::x, 10, 20, 0.75, Ease::EaseOutBack);
  EXPECT_EQ(entity->x, 10);
  frames(44);
  // EaseOutBack comes down to its destination from above: at 44/45 of the time x is about 20.02.
  EXPECT_NE(entity->x, 20);
  frames(1);  // 45 frames: 0.75 s of tween time
  EXPECT_EQ(entity->x, 20);
  frames(30);
  EXPECT_EQ(entity->x, 20);
  EXPECT_EQ(tweens().phase(handle), TweenPhase::stopped);
}

TEST_F(TweenTest, BounceReachesItsPeakThenReturnsExactlyToTheStart) {
  tweens().bounce(handle, TweenProperty::scale, 1, 1.2, 0.15, Ease::EaseLinear);
  frames(9);
  EXPECT_EQ(entity->scale_x, 1.2);
  EXPECT_EQ(entity->scale_y, 1.2);
  frames(8);
  // The way back also takes 9 frames, so frame 17 is one short of the start.
  EXPECT_GT(entity->scale_x, 1);
  frames(1);  // 0.3 s
  EXPECT_EQ(entity->scale_x, 1);
  EXPECT_EQ(tweens().phase(handle), TweenPhase::stopped);
}

TEST_F(TweenTest, DelayedFadeInLeavesAlphaAloneThenReachesExactlyOne) {
  entity->alpha = 0;
  tweens().play_after(handle, TweenProperty::alpha, 0, 1, 0.75, Ease::EaseLinear, 2);
  frames(119);  // just under 2 s
  EXPECT_EQ(entity->alpha, 0);
  // The frame that ends the delay, the 120th, already advances the fade, so its 45 frames end with
  // the 164th.
  frames(44);
  EXPECT_LT(entity->alpha, 1);
  frames(1);  // 2.75 s
  EXPECT_EQ(entity->alpha, 1);
}

TEST_F(TweenTest, ADelayedPlayWaitsBesideARunningPlayThenReplacesIt) {
  entity->alpha = 0;
  tweens().play_after(handle, TweenProperty::alpha, 0, 1, 0.75, Ease::EaseLinear, 0.1);
  tweens().bounce(handle, TweenProperty::scale, 1, 1.2, 0.2, Ease::EaseLinear);
  frames(5);
  const double bounced = entity->scale_x;
  EXPECT_GT(bounced, 1);
  EXPECT_EQ(entity->alpha, 0);
  frames(1);  // the delay ends: the fade-in takes the tween, the scale stays put
  EXPECT_GT(entity->alpha, 0);
  frames(20);
  // Left running, the bounce would have been back at 1 after 24 frames; 26 have passed and the
  // scale is still that of frame 5.
  EXPECT_EQ(entity->scale_x, bounced);
}

TEST_F(TweenTest, OfTwoPlaysInOneHandlerOnlyTheSecondAnimates) {
  tweens().play(handle, TweenProperty::x, 5, 100, 0.3, Ease::EaseOutBack2);
  tweens().play(handle, TweenProperty::y, 7, 50, 0.3, Ease::EaseOutBack2);
  frames(30);
  // The first play set x to its start before the second took the tween over, so x stays there.
  EXPECT_EQ(entity->x, 5);
  EXPECT_EQ(entity->y, 50);
}

TEST_F(TweenTest, TweensEndWithTheirScreenAndStaleHandlesDoNothing) {
  tweens().play(handle, TweenProperty::x, 0, 100, 1, Ease::EaseLinear);
  fixture->runtime.context().screens.go_to(1);
  frames(1);
  EXPECT_EQ(tweens().phase(handle), TweenPhase::ended);
  const TweenHandle fresh = tweens().create(entity->id());
  tweens().play(handle, TweenProperty::x, 0, 100, 1, Ease::EaseLinear);
  tweens().play_after(handle, TweenProperty::x, 0, 100, 1, Ease::EaseLinear, 0.1);
  frames(10);
  EXPECT_EQ(entity->x, 0);  // the new screen's probe, untouched
  // The old handle must not reach the new screen's tween, which has not been played.
  EXPECT_EQ(tweens().phase(fresh), TweenPhase::idle);
}

}  // namespace
}  // namespace zintra::test
