// The store rating prompt on the desktop: a panel drawn over the game's frame with a message
// and two buttons. It never blocks the game loop; while it shows it takes every pointer event,
// and Escape closes it; the keyboard's focus moves over its buttons. Accepting opens the store
// page in the browser.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "backends/sdl/rounded_rect.h"
#include "backends/sdl/sdl_text.h"
#include "backends/sdl/sdl_window.h"
#include "platform/input.h"
#include "screens/focus_targets.h"

namespace zintra {

class RatingPromptOverlay {
 public:
  using Opener = std::function<void(const std::string& address)>;
  struct Fonts {
    FontId message = 0;
    FontId buttons = 0;
  };

  RatingPromptOverlay(const SdlWindow& window, SdlText& text, Fonts fonts, Opener open)
      : window_(window), text_(text), fonts_(fonts), open_(std::move(open)) {}

  void show(std::string_view message, std::string_view accept, std::string_view decline,
            std::string_view address);
  void close();
  [[nodiscard]] bool visible() const { return visible_; }
  // Counts its shows and closes: the frame under it must be painted again when this changes.
  [[nodiscard]] std::uint64_t revision() const { return revision_; }
  // Its two buttons for the keyboard, the one that declines first and going back.
  [[nodiscard]] std::vector<FocusTarget> focus_targets() const;

  // True when the prompt took the event: every pointer event while it shows.
  bool take(const InputEvent& event);
  void draw();

 private:
  enum class Button { none, accept, decline };
  struct Layout {
    float unit = 1;
    SDL_FRect panel{};
    SDL_FRect accept{};
    SDL_FRect decline{};
  };

  [[nodiscard]] Layout layout() const;
  [[nodiscard]] Button button_at(const Layout& layout, double x, double y) const;
  [[nodiscard]] int pixels(const Layout& layout, double world_size) const;
  void wrap_message(const Layout& layout);
  void draw_button(const SDL_FRect& box, std::string_view label, SDL_Color fill, Rgb ink,
                   const Layout& layout);

  const SdlWindow& window_;
  SdlText& text_;
  Fonts fonts_;
  Opener open_;
  RoundedRect shape_;
  bool visible_ = false;
  std::uint64_t revision_ = 0;
  Button pressed_ = Button::none;
  std::string message_, accept_, decline_, address_;
  std::string wrapped_;
  Size wrapped_for_;
};

}  // namespace zintra
