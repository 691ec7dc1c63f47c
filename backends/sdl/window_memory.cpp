/*
 * Converts a window's rectangle to and from INI text, and tracks which rectangle to remember.
 * WindowMemory holds the current plain rectangle and the one before it, so that a size reported
 * just ahead of a maximise can be undone.
 */
#include "backends/sdl/window_memory.h"

#include <cmath>

#include "services/ini_document.h"

namespace zintra {
namespace {

constexpr std::string_view section = "window";
// Far beyond any desktop, yet small enough that sums of two stay within an int.
constexpr double coordinate_limit = 1 << 20;
constexpr double size_limit = 1 << 16;

std::optional<int> whole(const IniDocument& document, std::string_view key, double low,
                         double high) {
  const std::optional<double> value = document.number(section, key);
  // NaN fails the floor comparison and infinities fail the range, so the cast below gets only
  // whole numbers that fit an int.
  if (!value || *value != std::floor(*value) || *value < low || *value > high) return std::nullopt;
  return static_cast<int>(*value);
}

}  // namespace

std::optional<RememberedWindow> parse_remembered_window(std::string_view text) {
  const Result<IniDocument> document = IniDocument::parse(text);
  if (!document) return std::nullopt;
  const auto x = whole(*document, "x", -coordinate_limit, coordinate_limit);
  const auto y = whole(*document, "y", -coordinate_limit, coordinate_limit);
  const auto width = whole(*document, "width", 1, size_limit);
  const auto height = whole(*document, "height", 1, size_limit);
  if (!x || !y || !width || !height) return std::nullopt;
  // Read after the rectangle because it is optional: a missing or bad value counts as not
  // maximised.
  const auto maximised = whole(*document, "maximised", 0, 1);
  return RememberedWindow{WindowRect{*x, *y, *width, *height}, maximised.value_or(0) == 1};
}

std::string remembered_window_text(const RememberedWindow& window) {
  return remembered_window_text(window, IniDocument());
}

std::string remembered_window_text(const RememberedWindow& window, IniDocument document) {
  document.set_number(section, "x", window.rect.x);
  document.set_number(section, "y", window.rect.y);
  document.set_number(section, "width", window.rect.width);
  document.set_number(section, "height", window.rect.height);
  document.set_number(section, "maximised", window.maximised ? 1 : 0);
  return document.text();
}

void WindowMemory::placed(const WindowRect& now, std::uint32_t milliseconds) {
  // A repeated report must not overwrite before_ with the same rectangle, or there would be
  // nothing to go back to.
  if (now == plain_) return;
  before_ = plain_;
  plain_ = now;
  placed_at_ = milliseconds;
}

void WindowMemory::left_plain_state(std::uint32_t milliseconds) {
  // Placed at 1000 and maximised at 1200 is 200 apart, so the change is undone; at 1600 it stays.
  // Unsigned subtraction keeps the gap right when the counter wraps.
  if (milliseconds - placed_at_ < state_lag) plain_ = before_;
  // Makes both equal, so a second call cannot step back further.
  before_ = plain_;
}

}  // namespace zintra
