/*
 * Pins the order in which Runtime calls entities within a frame, and how alarms, settling,
 * leaving, changes of screen and pointer input fit into it. Each test sets place_probes and then
 * builds a RuntimeFixture, whose constructor starts screen 0 and so runs that function at once.
 * Probes append the handlers they run to the shared events list, and a hook in a probe's step lets
 * a test act in the middle of a frame. Clearing events limits a comparison to the frames that
 * follow.
 */
#include "foundation/runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/foundation/runtime_fixture.h"

namespace zintra::test {
namespace {

using ::testing::ElementsAre;

class RuntimeTest : public ::testing::Test {
 protected:
  // events is one list for the whole test program, so what earlier tests logged has to go before
  // the fixture's constructor logs the entry to the screen.
  void SetUp() override { events.clear(); }

  Probe& probe(Context& c, const std::string& name) { return c.create<Probe>(0, 0, name); }
};

TEST_F(RuntimeTest, EnteringAScreenRunsCreatesThenStartRoutineThenScreenStarts) {
  place_probes = [this](Context& c) {
    probe(c, "a");
    probe(c, "b");
  };
  // No frame is run, as the constructor alone enters the screen. Having two probes shows that the
  // work goes phase by phase: a's screen_start waits until b has been created.
  RuntimeFixture fixture;
  EXPECT_THAT(events, ElementsAre("a create", "b create", "start routine", "a screen_start",
                                  "b screen_start"));
}

TEST_F(RuntimeTest, AnEntityCreatedInAPhaseJoinsFromTheNextPhase) {
  place_probes = [this](Context& c) {
    probe(c, "a").on_step_hook = [this](Context& context, Probe& self) {
      self.on_step_hook = nullptr;
      probe(context, "c");
    };
  };
  RuntimeFixture fixture;
  events.clear();
  fixture.frame();
  // c's create runs at once, inside a's step, but c gets no step in this frame; its first phase is
  // the end step.
  EXPECT_THAT(events,
              ElementsAre("a step", "c create", "a end_step", "c end_step", "a draw", "c draw"));
}

TEST_F(RuntimeTest, AnAlarmSetInAStepFiresNextFrameBeforeTheSteps) {
  int steps = 0;
  place_probes = [&](Context& c) {
    probe(c, "a").on_step_hook = [&](Context&, Probe& self) {
      // Set, then set again while still pending: it fires once.
      if (++steps == 1) self.set_alarm(0, 3);
      // The first request, made in frame 1, would be due in frame 4; this one, made in frame 2, is
      // due in frame 3. Frames 3 and 4 are the ones compared, so an alarm in the latter would mean
      // that the first request survived.
      if (steps == 2) self.set_alarm(0, 1);
    };
  };
  RuntimeFixture fixture;
  fixture.frame();
  fixture.frame();
  events.clear();
  fixture.frame();
  fixture.frame();
  EXPECT_THAT(events, ElementsAre("a alarm 0", "a step", "a end_step", "a draw", "a step",
                                  "a end_step", "a draw"));
}

TEST_F(RuntimeTest, AChangeOfScreenTakesEffectAtTheEndOfTheFrame) {
  int entries = 0;
  place_probes = [&](Context& c) {
    // ProbeClient returns the same definition for each index, so entering screen 1 runs this
    // function again, and the number tells the new probe from the old one.
    const std::string name = "screen" + std::to_string(++entries);
    probe(c, name).on_step_hook = [](Context& context, Probe&) { context.screens.go_to(1); };
  };
  RuntimeFixture fixture;
  events.clear();
  fixture.frame();
  EXPECT_EQ(fixture.runtime.screen(), 1);
  // The old screen finishes its end step and draw before the new one is created, and the new probe
  // gets no step in this frame.
  EXPECT_THAT(events, ElementsAre("screen1 step", "screen1 end_step", "screen1 draw",
                                  "screen2 create", "start routine", "screen2 screen_start"));
}

TEST_F(RuntimeTest, DrawsHigherLayersFirstAndTiesInCreationOrder) {
  place_probes = [this](Context& c) {
    probe(c, "front").depth = -5000;
    probe(c, "back").depth = 100;
    probe(c, "middle 1").depth = 0;
    probe(c, "middle 2").depth = 0;
  };
  RuntimeFixture fixture;
  events.clear();
  fixture.frame();
  std::vector<std::string> draws;
  for (const std::string& e : events) {
    if (e.ends_with(" draw")) draws.push_back(e);
  }
  EXPECT_THAT(draws, ElementsAre("back draw", "middle 1 draw", "middle 2 draw", "front draw"));
}

TEST_F(RuntimeTest, ASettledEntitySitsOutThePhasesAndIsDrawnOnlyInView) {
  place_probes = [this](Context& c) {
    probe(c, "a").x = 100;
    for (const char* name : {"b", "c"}) {
      Probe& settling = probe(c, name);
      settling.depth = 10;  // under a: drawn first
      settling.on_step_hook = [](Context& context, Probe& self) { context.settle(self); };
    }
    c.scene.at(2).x = 5000;  // c, out of view
  };
  RuntimeFixture fixture;
  fixture.frame();
  events.clear();
  fixture.frame();
  EXPECT_THAT(events, ElementsAre("a step", "a end_step", "b draw", "a draw"));
  // This takes b, at x 0, out of view and brings in c, at 5000. The awake a is still drawn
  // although its x is 100: being out of view holds back settled entities only.
  fixture.runtime.scene().view.left = 4800;
  events.clear();
  fixture.frame();
  EXPECT_THAT(events, ElementsAre("a step", "a end_step", "c draw", "a draw"));
}

TEST_F(RuntimeTest, AWokenEntityTakesItsTurnInThePhaseItIsWokenIn) {
  bool wake = false;
  place_probes = [&](Context& c) {
    probe(c, "a").on_step_hook = [&](Context& context, Probe&) {
      // Index 1 is b, created after a, so its turn in this step phase is still to come when a
      // wakes it. A newly created entity would have to wait for the next phase.
      if (wake) context.scene.wake(context.scene.at(1));
    };
    probe(c, "b").on_step_hook = [&](Context& context, Probe& self) {
      // Without this condition b would settle again in the very step it was woken for.
      if (!wake) context.settle(self);
    };
  };
  RuntimeFixture fixture;
  fixture.frame();
  wake = true;
  events.clear();
  fixture.frame();
  EXPECT_THAT(events,
              ElementsAre("a step", "b step", "a end_step", "b end_step", "a draw", "b draw"));
}

TEST_F(RuntimeTest, TheGameClockHearsTheFrameTimeBeforeAnyStep) {
  std::vector<std::size_t> clocks_seen_in_step;
  // The hook is written before the fixture exists, so it reaches the fixture through this pointer.
  // Starting the runtime runs no step, so the pointer is set before its first use.
  RuntimeFixture* running = nullptr;
  place_probes = [&](Context& c) {
    probe(c, "a").on_step_hook = [&](Context&, Probe&) {
      clocks_seen_in_step.push_back(running->client.clocks.size());
    };
  };
  RuntimeFixture fixture;
  running = &fixture;
  fixture.frame(16667);
  fixture.frame(2'000'000);
  EXPECT_THAT(fixture.client.clocks, ElementsAre(16667, 2'000'000));
  // If the clock were told after the steps, the counts would be 0 and 1.
  EXPECT_THAT(clocks_seen_in_step, ElementsAre(1u, 2u));
}

TEST_F(RuntimeTest, PointerInputReachesEntitiesUnderItThroughTheView) {
  std::vector<std::string> hits;
  struct Button final : Entity {
    // Sprite 0 is the manifest's 40 x 40 square, so at (100, 200) the button covers 80 to 120
    // across and 180 to 220 down.
    explicit Button(std::vector<std::string>& log) : log_(log) { sprite = SpriteId{0}; }
    std::string_view kind() const override { return "button"; }
    void on_pressed(Context&) override { log_.push_back("pressed"); }
    void on_released(Context&) override { log_.push_back("released"); }
    void on_pressed_anywhere(Context&) override { log_.push_back("anywhere"); }
    std::vector<std::string>& log_;
  };
  place_probes = [&](Context& c) { c.create<Button>(100, 200, hits); };
  RuntimeFixture fixture;
  // The port is 0.8 of the world: world (100, 200) is screen (80, 160).
  const InputEvent input[] = {{InputEvent::Kind::press, 80, 160},
                              {InputEvent::Kind::release, 80, 160},
                              {InputEvent::Kind::press, 300, 300},
                              {InputEvent::Kind::press_anywhere, 80, 160}};
  fixture.runtime.frame(FrameInput{16667, input});
  // The first press gives both pressed and anywhere, in that order. The press at (300, 300) is
  // world (375, 375), off the button, and gives anywhere alone, as does the press_anywhere event
  // even though it lies on the button.
  EXPECT_THAT(hits, ElementsAre("pressed", "anywhere", "released", "anywhere", "anywhere"));
}

// An entity that leaves stays for the rest of its frame, then is gone from every phase; its
// handle finds nothing, its tween ends and its pending alarm never fires, and the others keep
// their handles and their order.
TEST_F(RuntimeTest, AnEntityThatLeavesGoesAtTheFrameEndWithItsTweensAndAlarms) {
  bool leave = false;
  EntityId leaver;
  TweenHandle tween;
  place_probes = [&](Context& c) {
    // leaver is captured by reference and filled in below, before any step runs. leave stays true
    // once set, so later frames ask again to remove an id that is already gone.
    probe(c, "a").on_step_hook = [&](Context& context, Probe&) {
      if (leave) context.scene.remove(leaver);
    };
    Probe& b = probe(c, "b");
    leaver = b.id();
    tween = c.tweens.create(leaver);
    probe(c, "c");
  };
  RuntimeFixture fixture;
  Scene& scene = fixture.runtime.scene();
  Tweens& tweens = fixture.runtime.tweens();
  const EntityId c_id = scene.at(2).id();
  Probe* b = static_cast<Probe*>(scene.find(leaver));
  b->set_alarm(0, 4);  // would fire two frames after it left
  tweens.play(tween, TweenProperty::x, 0, 100, 1, Ease::EaseLinear);
  fixture.frame();
  leave = true;
  events.clear();
  fixture.frame();
  EXPECT_THAT(events, ElementsAre("a step", "b step", "c step", "a end_step", "b end_step",
                                  "c end_step", "a draw", "b draw", "c draw"))
      << "it stays for the frame it leaves in";
  EXPECT_EQ(scene.find(leaver), nullptr);
  EXPECT_FALSE(scene.live(leaver.index));
  // c is still at index 2: the gap b left is not closed, so the others' indices hold as well as
  // their ids.
  EXPECT_EQ(scene.find(c_id), &scene.at(2));
  events.clear();
  fixture.frame();
  EXPECT_THAT(events,
              ElementsAre("a step", "c step", "a end_step", "c end_step", "a draw", "c draw"));
  // The tween was to last 1 s, about 60 frames, and three have run, so it ended with its entity
  // and not by finishing.
  EXPECT_FALSE(tweens.playing(tween));
  // The same again, once gone, is nothing.
  scene.remove(leaver);
  fixture.frame();
  EXPECT_EQ(scene.find(c_id), &scene.at(2));
}

TEST_F(RuntimeTest, ALeavingEntitysPendingAlarmNeverFiresAndTheFirstOfItsKindMovesOn) {
  struct Mark final : Entity {
    std::string_view kind() const override { return "mark"; }
    void on_alarm(Context&, int) override { events.push_back("mark alarm"); }
  };
  place_probes = [&](Context& c) {
    // Alarm 1 is due in the second of the two frames run below. The other Mark sets none, so a
    // logged alarm could only come from this one.
    c.create<Mark>(0, 0).set_alarm(1, 2);
    c.create<Mark>(0, 0);
  };
  RuntimeFixture fixture;
  Scene& scene = fixture.runtime.scene();
  Mark* first = scene.first<Mark>();
  const EntityId second = scene.at(1).id();
  scene.remove(first->id());
  events.clear();
  fixture.frame();  // gone at this frame's end, before the alarm's frame
  fixture.frame();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(scene.first<Mark>(), scene.find(second));
}

TEST_F(RuntimeTest, ASettledEntityThatLeavesIsNoLongerDrawnNorFoundByPlace) {
  place_probes = [this](Context& c) {
    probe(c, "a").on_step_hook = [](Context& context, Probe& self) { context.settle(self); };
  };
  RuntimeFixture fixture;
  Scene& scene = fixture.runtime.scene();
  fixture.frame();
  std::vector<std::uint32_t> near;
  scene.settled_in(Bounds{-10, -10, 10, 10}, near);
  // The probe stands at (0, 0) and has index 0. Finding it here first gives the empty result after
  // its removal a meaning.
  ASSERT_THAT(near, ElementsAre(0u));
  scene.remove(scene.at(0).id());
  events.clear();
  fixture.frame();
  // Being settled, it has no step or end step, but it leaves only at the end of this frame and so
  // is drawn once more.
  EXPECT_THAT(events, ElementsAre("a draw"));
  events.clear();
  fixture.frame();
  EXPECT_TRUE(events.empty());
  near.clear();
  scene.settled_in(Bounds{-10, -10, 10, 10}, near);
  EXPECT_TRUE(near.empty());
  // The leaver was the only entity and already settled, so its removal has to leave the awake
  // count at zero.
  EXPECT_EQ(scene.awake_count(), 0u);
}

}  // namespace
}  // namespace zintra::test
