/*
 * Lays out, hit-tests and draws a two-button panel from the current size of the window's area. The
 * layout is not stored: drawing, pointer handling and focus targets each work it out afresh, so
 * they agree on where the buttons are after a resize. Showing copies the texts and makes the
 * prompt visible, a press is remembered until the release that settles the choice, and a choice
 * closes the prompt. Positions count from the corner of the area, so pointer events and the
 * renderer's viewport must be relative to it as well.
 */
#include "backends/sdl/rating_prompt_overlay.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/word_wrap.h"

namespace zintra {
namespace {

// Sizes below are in the game's world pixels (a 720 x 1280 layout), scaled to the game's area.
constexpr float panel_width = 600;
constexpr float panel_height = 340;
constexpr float panel_radius = 28;
constexpr float button_width = 240;
constexpr float button_height = 88;
constexpr float button_gap = 40;
constexpr float margin = 40;
constexpr double message_size = 34;
constexpr double label_size = 34;

constexpr SDL_Color backdrop{0, 0, 0, 110};
constexpr SDL_Color panel_colour{255, 255, 255, 255};
constexpr SDL_Color accept_colour{38, 166, 154, 255};
constexpr SDL_Color decline_colour{224, 224, 224, 255};
constexpr Rgb message_ink{40, 40, 40};
constexpr Rgb accept_ink{255, 255, 255};
constexpr Rgb decline_ink{60, 60, 60};

// Half-open on both axes: a box from x = 380 with width 240 holds 380 but not 620, so boxes that
// touch never both claim a point.
bool inside(const SDL_FRect& box, double x, double y) {
  return x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
}

Point centre_of(const SDL_FRect& box) {
  return Point{box.x + box.w / 2.0, box.y + box.h / 2.0};
}

}  // namespace

void RatingPromptOverlay::show(std::string_view message, std::string_view accept,
                               std::string_view decline, std::string_view address) {
  message_ = message;
  accept_ = accept;
  decline_ = decline;
  address_ = address;
  // Forgets the size the old message was wrapped for, so the next draw wraps the new one even
  // though the window has not changed.
  wrapped_for_ = Size{};
  // A press begun before this prompt came up must not count as half of a choice in it.
  pressed_ = Button::none;
  visible_ = true;
}

void RatingPromptOverlay::close() {
  visible_ = false;
  pressed_ = Button::none;
}

RatingPromptOverlay::Layout RatingPromptOverlay::layout() const {
  const Size output = window_.area().size();
  Layout layout;
  // The tighter axis decides, so the whole layout fits: an area of 1080 x 1280 gives min(1.5, 1) =
  // 1. The floor keeps the unit above zero in a tiny window.
  layout.unit = std::max(0.05f, std::min(output.width / 720.0f, output.height / 1280.0f));
  const float u = layout.unit;
  // The cap matters only when the floor on the unit is in force; otherwise 600 of 720 units is
  // narrower than the area already.
  const float width = std::min(panel_width * u, static_cast<float>(output.width));
  layout.panel = SDL_FRect{(output.width - width) / 2, (output.height - panel_height * u) / 2,
                           width, panel_height * u};
  // Both buttons hang from the panel's bottom edge. At 720 x 1280 the unit is 1, the panel starts
  // at (60, 470) and ends at y = 810, so the buttons start at 810 - 128 = 682; around the middle
  // at 360, decline covers x from 100 to 340 and accept from 380 to 620.
  const float buttons_top = layout.panel.y + layout.panel.h - (margin + button_height) * u;
  const float middle = layout.panel.x + layout.panel.w / 2;
  layout.decline = SDL_FRect{middle - (button_gap / 2 + button_width) * u, buttons_top,
                             button_width * u, button_height * u};
  layout.accept =
      SDL_FRect{middle + button_gap / 2 * u, buttons_top, button_width * u, button_height * u};
  return layout;
}

int RatingPromptOverlay::pixels(const Layout& layout, double world_size) const {
  // Rounds to whole pixels, as font sizes are integers: 34 at a unit of 0.5 becomes 17. The result
  // is never below 1.
  return std::max(1, static_cast<int>(std::lround(world_size * layout.unit)));
}

RatingPromptOverlay::Button RatingPromptOverlay::button_at(const Layout& layout, double x,
                                                           double y) const {
  if (inside(layout.accept, x, y)) return Button::accept;
  if (inside(layout.decline, x, y)) return Button::decline;
  return Button::none;
}

std::vector<FocusTarget> RatingPromptOverlay::focus_targets() const {
  const Layout shape = layout();
  // The views in each target point at string literals, so they stay valid after this call returns.
  const auto target = [](std::string_view kind, const SDL_FRect& box, bool declines) {
    const Point centre{box.x + box.w / 2.0, box.y + box.h / 2.0};
    return FocusTarget{kind,   box.x,    box.y,    box.x + box.w, box.y + box.h,
                       centre, declines, declines, kind,          std::nullopt};
  };
  return {target("decline", shape.decline, true), target("accept", shape.accept, false)};
}

bool RatingPromptOverlay::take(const InputEvent& event) {
  // A press_anywhere event is left to the caller even while the prompt shows.
  if (!visible_ || event.kind == InputEvent::Kind::press_anywhere) return false;
  const Button under = button_at(layout(), event.x, event.y);
  if (event.kind == InputEvent::Kind::press) {
    // A press beside the buttons stores none, so sliding onto a button before letting go chooses
    // nothing.
    pressed_ = under;
    return true;
  }
  // A choice is made by pressing and releasing on the same button.
  const Button chosen = under == pressed_ ? under : Button::none;
  pressed_ = Button::none;
  // An empty opener is skipped, and the prompt still closes.
  if (chosen == Button::accept && open_) open_(address_);
  if (chosen != Button::none) close();
  return true;
}

void RatingPromptOverlay::wrap_message(const Layout& layout) {
  const Size output = window_.area().size();
  // Measuring text for every frame would be wasteful, so the wrapped message is kept until the
  // area's size changes or show() resets the remembered size.
  if (wrapped_for_.width == output.width && wrapped_for_.height == output.height) return;
  const int size = pixels(layout, message_size);
  // The room for a line is the panel less a margin on each side: 600 - 80 = 520 pixels at a unit
  // of 1. Lines are measured in the same font and size that draw() uses; if the two differed,
  // lines could overflow the panel.
  const int room = static_cast<int>(layout.panel.w - 2 * margin * layout.unit);
  wrapped_ = wrap_words(message_, room, [&](std::string_view line) {
    return text_.width(line, fonts_.message, size);
  });
  wrapped_for_ = output;
}

void RatingPromptOverlay::draw_button(const SDL_FRect& box, std::string_view label, SDL_Color fill,
                                      Rgb ink, const Layout& layout) {
  // A radius of half the height rounds each end into a half circle.
  shape_.fill(window_.renderer(), box, box.h / 2, fill);
  text_.draw(label, centre_of(box),
             TextStyle{fonts_.buttons, pixels(layout, label_size), ink, 1, HAlign::center,
                       VAlign::middle});
}

void RatingPromptOverlay::draw() {
  if (!visible_) return;
  SDL_Renderer* renderer = window_.renderer();
  const Layout shape = layout();
  wrap_message(shape);
  const Size output = window_.area().size();
  const SDL_FRect everything{0, 0, static_cast<float>(output.width),
                             static_cast<float>(output.height)};
  SDL_SetRenderDrawColor(renderer, backdrop.r, backdrop.g, backdrop.b, backdrop.a);
  SDL_RenderFillRectF(renderer, &everything);
  shape_.fill(renderer, shape.panel, panel_radius * shape.unit, panel_colour);
  // The message is centred between the panel's top and half a margin above the buttons: with the
  // buttons at 682 and the panel at 470, that is (470 + 662) / 2 = 566.
  const float message_bottom = shape.accept.y - margin * shape.unit / 2;
  const Point message_at{shape.panel.x + shape.panel.w / 2.0,
                         (shape.panel.y + message_bottom) / 2.0};
  text_.draw(wrapped_, message_at,
             TextStyle{fonts_.message, pixels(shape, message_size), message_ink, 1, HAlign::center,
                       VAlign::middle});
  draw_button(shape.decline, decline_, decline_colour, decline_ink, shape);
  draw_button(shape.accept, accept_, accept_colour, accept_ink, shape);
}

}  // namespace zintra
