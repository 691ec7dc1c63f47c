/*
 * Answers focus keys with taps on the buttons in the target list given with each call. Between
 * calls it remembers the kind of the focused button rather than its index, so the focus is looked
 * up afresh and survives a list that changes order or length. That kind is a string_view, so its
 * characters must outlive the list it came from.
 */
#include "backends/sdl/focus_ring.h"

#include <algorithm>

namespace zintra {
namespace {

std::vector<InputEvent> tap_at(const FocusTarget& target) {
  const Point at = target.centre;
  return {InputEvent{InputEvent::Kind::press, at.x, at.y},
          InputEvent{InputEvent::Kind::release, at.x, at.y}};
}

}  // namespace

std::optional<std::size_t> FocusRing::focused(std::span<const FocusTarget> targets) const {
  if (targets.empty()) return std::nullopt;
  const auto find = [&](auto&& wanted) -> std::optional<std::size_t> {
    const auto found = std::find_if(targets.begin(), targets.end(), wanted);
    if (found == targets.end()) return std::nullopt;
    return static_cast<std::size_t>(found - targets.begin());
  };
  // The remembered kind wins, then a target marked first, then index 0; so a list that is not
  // empty has a focus even before any key.
  if (auto kept = find([&](const FocusTarget& t) { return t.kind == focused_kind_; })) return kept;
  if (auto first = find([](const FocusTarget& t) { return t.first; })) return first;
  return 0;
}

std::vector<InputEvent> FocusRing::key(FocusKey key, std::span<const FocusTarget> targets) {
  if (key == FocusKey::back) {
    const auto back = std::find_if(targets.begin(), targets.end(),
                                   [](const FocusTarget& t) { return t.goes_back; });
    // The focus stays where it was: back on the menu, it is on the button that opened the panel.
    if (back == targets.end()) return {};
    return tap_at(*back);
  }
  const std::optional<std::size_t> at = focused(targets);
  if (!at) {
    if (key == FocusKey::press) return {InputEvent{InputEvent::Kind::press_anywhere, 0, 0}};
    return {};
  }
  std::size_t index = *at;
  // The first key only shows where the focus is.
  if (shown_ && key == FocusKey::next) index = (index + 1) % targets.size();
  // The size is added before the 1 is taken away because the index is unsigned: with 3 targets,
  // index 0 gives (0 + 3 - 1) % 3 = 2.
  if (shown_ && key == FocusKey::previous) index = (index + targets.size() - 1) % targets.size();
  shown_ = true;
  focused_kind_ = targets[index].kind;
  // A press taps at once, even when this same key is what made the ring appear.
  if (key == FocusKey::press) return tap_at(targets[index]);
  return {};
}

std::optional<FocusTarget> FocusRing::ring(std::span<const FocusTarget> targets) const {
  if (!shown_) return std::nullopt;
  const std::optional<std::size_t> at = focused(targets);
  if (!at) return std::nullopt;
  return targets[*at];
}

}  // namespace zintra
