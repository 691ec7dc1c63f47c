/*
 * Checks when two recorded frames count as the same drawing. A Frame holds the values of one small
 * scene and plays them into a FrameRecord: view and clear colour first, then a sprite, a text and
 * a line strip. The tests record a default frame and a varied one, then compare the records with
 * same_drawing. A record may be drawn into again, so begin has to drop what it held before.
 */
#include "backends/sdl/frame_record.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace zintra {
namespace {

// One menu-like frame; each field can be nudged to see whether the comparison notices.
struct Frame {
  View view;
  Rgb clear{255, 255, 255};
  double sprite_x = 360;
  double sprite_angle = 0;
  double sprite_alpha = 1;
  SpriteId sprite = 3;
  std::string text = "v1.7.5";
  Rgb ink{30, 30, 40};
  HAlign halign = HAlign::center;
  double line_y = 300;
  // At most 4, the size of the array in draw; the default 3 leaves its last point out.
  std::size_t line_points = 3;
  bool extra_sprite = false;

  void draw(FrameRecord& record) const {
    record.begin(view, clear);
    record.sprite(sprite, sprite_x, 700, 1, 1, sprite_angle, sprite_alpha);
    record.text(0, text, 360, 900, ink, 1, halign, VAlign::middle);
    const std::array<Point, 4> points{Point{100, line_y}, Point{200, 320}, Point{300, 300},
                                      Point{400, 320}};
    record.lines(std::span<const Point>(points.data(), line_points), Rgb{200, 0, 0}, 1);
    if (extra_sprite) record.sprite(1, 10, 10, 1, 1, 0, 1);
  }
};

FrameRecord drawn(const Frame& frame) {
  FrameRecord record;
  frame.draw(record);
  return record;
}

TEST(FrameRecord, TheSameDrawsCompareTheSameEvenInSlotsThatHeldOthers) {
  const Frame frame;
  // A record whose slots held a longer frame of other kinds first, as the canvas's do.
  FrameRecord reused;
  Frame other;
  other.text = "a much longer line of text than the menu's";
  other.extra_sprite = true;
  // Four draws and four points go in first, then three and three, so a comparison that read
  // leftover slots would fail here.
  other.line_points = 4;
  other.draw(reused);
  frame.draw(reused);
  EXPECT_TRUE(reused.same_drawing(drawn(frame)));
  EXPECT_TRUE(drawn(frame).same_drawing(reused));
  EXPECT_FALSE(FrameRecord{}.same_drawing(drawn(frame)));  // nothing painted yet
}

TEST(FrameRecord, AnyChangeThatShowsMakesAnotherDrawing) {
  const std::array<std::pair<const char*, std::function<void(Frame&)>>, 12> changes{{
      {"view scrolled", [](Frame& f) { f.view.top += 1; }},
      {"view port", [](Frame& f) { f.view.port_width = 600; }},
      {"clear colour", [](Frame& f) { f.clear.g = 254; }},
      {"sprite moved", [](Frame& f) { f.sprite_x += 0.001; }},
      {"sprite turned", [](Frame& f) { f.sprite_angle = 1; }},
      {"sprite faded", [](Frame& f) { f.sprite_alpha = 0.99; }},
      {"another sprite", [](Frame& f) { f.sprite = 4; }},
      {"text changed", [](Frame& f) { f.text = "v1.7.6"; }},
      {"text colour", [](Frame& f) { f.ink.r = 31; }},
      {"text aligned", [](Frame& f) { f.halign = HAlign::left; }},
      {"line point moved", [](Frame& f) { f.line_y = 301; }},
      {"one draw more", [](Frame& f) { f.extra_sprite = true; }},
  }};
  const FrameRecord shown = drawn(Frame{});
  for (const auto& [name, change] : changes) {
    // A fresh frame each time, so that one change can't hide behind another.
    Frame frame;
    change(frame);
    // Asked both ways, since with one draw more the shorter record matches the start of the
    // longer.
    EXPECT_FALSE(drawn(frame).same_drawing(shown)) << name;
    EXPECT_FALSE(shown.same_drawing(drawn(frame))) << name;
  }
  Frame shorter;
  // The two points left equal the first two shown, so only the count tells them apart.
  shorter.line_points = 2;
  EXPECT_FALSE(drawn(shorter).same_drawing(shown)) << "a strip with a point less";
}

}  // namespace
}  // namespace zintra
