// A menu button as data: what it shows, where it stands, when it answers, what it does and what
// a screen reader calls it. Each screen keeps its buttons as one table of these rows; Button
// (button.h) runs every row through the same press cycle.
#pragma once

#include <optional>
#include <string_view>

#include "content/asset_names.h"
#include "foundation/easing.h"

namespace zintra {

struct GameContext;
struct GameState;

// Never defined: calling it is no constant expression, so the build names it where it stops.
void every_button_has_a_name_and_a_spoken_name();

// A name no row may leave out or leave empty: such a row does not compile.
struct RowName {
  // NOLINTNEXTLINE(google-explicit-constructor): rows are written with plain string literals
  consteval RowName(const char* given) : text(given) {
    if (text.empty()) every_button_has_a_name_and_a_spoken_name();
  }
  std::string_view text;
};

enum class Edge { none, left, right, top, bottom };

// Where a button keeps itself, at an inset from the view's edges; an axis with no edge stays
// where the button was put, or where its tweens take it.
struct Anchor {
  Edge x_edge = Edge::none;
  double x_inset = 0;
  Edge y_edge = Edge::none;
  double y_inset = 0;
};

// Its opacity grows from 0 to 1 once the delay is over.
struct FadeIn {
  double seconds = 0;
  double delay = 0;
};

enum class Enabled {
  always,              // also while it fades in
  once_shown,          // once fully faded in
  shown_and_in_place,  // and at its anchor, not sliding with the settings panel
};

// Whether the press itself or its release works the button.
enum class Answers { on_press, on_release };

// The answer to a press: a grow to 1.2 times and back.
struct Bounce {
  double seconds = 0.15;
  Ease ease = Ease::EaseLinear;
};

// Delta units between the answer and the action, and the dump's names for the wait's two
// numbers (the flag that it runs, the units counted).
struct Wait {
  double units = 0;
  std::string_view start_field;
  std::string_view timer_field;
};

enum class FocusRole {
  plain,
  first,      // where the focus starts: the button most players want next
  goes_back,  // what Escape or a gamepad's B presses
};

// Where a member of the settings panel slides: by a shift from where it stands, or to a place.
struct Slide {
  bool relative = false;
  double value = 0;
  [[nodiscard]] constexpr double target(double x) const { return relative ? x + value : value; }
};

[[nodiscard]] constexpr Slide by(double shift) {
  return Slide{true, shift};
}
[[nodiscard]] constexpr Slide to(double place) {
  return Slide{false, place};
}

struct PanelSlides {
  Slide open;
  Slide close;
};

struct ButtonRow {
  RowName name;    // its kind in the dump and the focus list
  RowName spoken;  // what a screen reader says for it
  FocusRole focus = FocusRole::plain;
  Sprite sprite = Sprite::count;
  double x = 0;  // where it is put, before its anchor moves it
  double y = 0;
  Anchor anchor{};
  std::optional<FadeIn> fade_in{};
  Enabled enabled = Enabled::always;
  Answers answers = Answers::on_release;
  std::optional<Bounce> bounce{};
  std::optional<Wait> wait{};
  std::optional<Sound> sound{};  // played as it answers
  void (*action)(GameContext&) = nullptr;
  std::optional<PanelSlides> panel{};  // slides with the start menu's settings panel

  // A button's own behaviour beside the cycle, where it has one.
  void (*also)(GameContext&) = nullptr;                   // as it answers, before its sound
  void (*on_create)(GameContext&) = nullptr;              // before it first shows
  Sprite (*shows)(const GameState&) = nullptr;            // a look that follows the game's state
  std::optional<bool> (*on)(const GameState&) = nullptr;  // a toggle's state, for screen readers
};

}  // namespace zintra
