// The keyboard's focus over a screen's buttons: where it starts, how it moves, and that a press
// is a pointer's tap at the focused button's centre.
#include "backends/sdl/focus_ring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zintra {
namespace {

// A start menu: play in the middle, a row of three below; and its settings panel.
const std::vector<FocusTarget> menu = {
    {"play", 200, 400, 400, 600, {300, 500}, true, false, {}, {}},
    {"settings", 10, 900, 110, 1000, {60, 950}, false, false, {}, {}},
    {"rate_game", 350, 900, 450, 1000, {400, 950}, false, false, {}, {}},
    {"leaderboard", 470, 900, 570, 1000, {520, 950}, false, false, {}, {}}};
const std::vector<FocusTarget> panel = {
    {"sound", 100, 440, 240, 580, {170, 510}, false, false, {}, {}},
    {"back", 240, 900, 340, 1000, {290, 950}, false, true, {}, {}}};

std::string ring_on(const FocusRing& ring, const std::vector<FocusTarget>& targets) {
  const auto shown = ring.ring(targets);
  return shown ? std::string(shown->kind) : "none";
}

TEST(FocusRing, ShowsAfterTheFirstKeyThenMovesAroundTheButtons) {
  using enum FocusKey;
  struct Case {
    std::vector<FocusKey> keys;
    std::string ring;
  };
  const Case cases[] = {
      {{}, "none"},  // a pointer player never sees it
      {{next}, "play"},
      {{previous}, "play"},
      {{next, next}, "settings"},
      {{next, previous}, "leaderboard"},  // round the end
      {{next, next, next, next, next}, "play"},
  };
  for (const Case& c : cases) {
    FocusRing ring;
    for (const FocusKey key : c.keys)
      EXPECT_TRUE(ring.key(key, menu).empty()) << "a move presses nothing";
    EXPECT_EQ(ring_on(ring, menu), c.ring);
  }
}

TEST(FocusRing, PressesTheFocusedButtonAtItsCentreOrAnywhereWithoutButtons) {
  using Kind = InputEvent::Kind;
  FocusRing ring;
  // Enter before any other key presses where the focus starts.
  std::vector<InputEvent> tap = ring.key(FocusKey::press, menu);
  ASSERT_EQ(tap.size(), 2U);
  EXPECT_EQ(tap[0].kind, Kind::press);
  EXPECT_EQ(tap[1].kind, Kind::release);
  EXPECT_EQ(tap[0].x, 300);
  EXPECT_EQ(tap[1].y, 500);
  EXPECT_EQ(ring_on(ring, menu), "play");

  (void)ring.key(FocusKey::next, menu);
  tap = ring.key(FocusKey::press, menu);
  ASSERT_EQ(tap.size(), 2U);
  EXPECT_EQ(tap[0].x, 60);
  EXPECT_EQ(tap[0].y, 950);

  // On the play field there is no button: the spark launches.
  tap = ring.key(FocusKey::press, {});
  ASSERT_EQ(tap.size(), 1U);
  EXPECT_EQ(tap[0].kind, Kind::press_anywhere);
  EXPECT_EQ(ring_on(ring, {}), "none");
}

TEST(FocusRing, GoesBackByTheScreensBackButtonOnly) {
  FocusRing ring;
  EXPECT_TRUE(ring.key(FocusKey::back, menu).empty()) << "the start menu has nowhere to go back";
  EXPECT_TRUE(ring.key(FocusKey::back, {}).empty());
  const std::vector<InputEvent> tap = ring.key(FocusKey::back, panel);
  ASSERT_EQ(tap.size(), 2U);
  EXPECT_EQ(tap[0].x, 290);
  EXPECT_EQ(tap[0].y, 950);
  // A button that is gone hands the focus back to where a screen starts it.
  (void)ring.key(FocusKey::next, menu);
  EXPECT_EQ(ring_on(ring, menu), "play");
  // A pointer press hides the ring; the focus stays where it was.
  ring.pointer_used();
  EXPECT_EQ(ring_on(ring, menu), "none");
  (void)ring.key(FocusKey::next, menu);
  EXPECT_EQ(ring_on(ring, menu), "play");
}

}  // namespace
}  // namespace zintra
