// The window's size and place, remembered between launches in a file of its own beside the
// saved games. Only a plain window's rectangle is kept: a maximised or full-screen one would
// leave nothing to return to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "backends/sdl/window_placement.h"
#include "services/ini_document.h"

namespace zintra {

struct RememberedWindow {
  WindowRect rect;
  bool maximised = false;
};

inline constexpr std::string_view remembered_window_file = "window.ini";

// Nothing when the text is not a whole, sane window rectangle.
[[nodiscard]] std::optional<RememberedWindow> parse_remembered_window(std::string_view text);
[[nodiscard]] std::string remembered_window_text(const RememberedWindow& window);
// The window's keys set in a document read before; its other lines stay as they were.
[[nodiscard]] std::string remembered_window_text(const RememberedWindow& window,
                                                 IniDocument document);

// Follows the plain window's rectangle through the window system's events.
class WindowMemory {
 public:
  explicit WindowMemory(const WindowRect& opened) : plain_(opened), before_(opened) {}

  // A move or resize while the window is plain (neither maximised, full screen nor minimised).
  void placed(const WindowRect& now, std::uint32_t milliseconds);
  // The window was maximised or went full screen. Window systems often report the new size a
  // moment before the new state; such a late change is taken back.
  void left_plain_state(std::uint32_t milliseconds);

  [[nodiscard]] RememberedWindow remembered(bool maximised) const { return {plain_, maximised}; }

 private:
  static constexpr std::uint32_t state_lag = 500;

  WindowRect plain_;
  WindowRect before_;
  std::uint32_t placed_at_ = 0;
};

}  // namespace zintra
