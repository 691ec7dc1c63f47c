// Turns SDL events into the game's input: the left mouse button and touches as the pointer,
// in real pixels from the portrait area's corner (keys and gamepad buttons go through the focus
// ring). F11 and Alt+Enter belong to the window (full screen), never to the game. Gamepads are
// opened as they appear.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "backends/sdl/sdl_window.h"
#include "platform/input.h"

namespace zintra {

// F11 or Alt+Enter: the window's full-screen switch, held down or not.
[[nodiscard]] bool is_fullscreen_key(const SDL_KeyboardEvent& key);

class SdlInput {
 public:
  explicit SdlInput(const SdlWindow& window) : window_(window) {}
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // The game's event for an SDL event, if it is one the game hears. Pointer events outside the
  // portrait area come out too, with positions outside it: see input_for_game.
  [[nodiscard]] std::optional<InputEvent> translate(const SDL_Event& event);

 private:
  [[nodiscard]] std::optional<InputEvent> mouse(const SDL_MouseButtonEvent& button) const;
  [[nodiscard]] std::optional<InputEvent> finger(const SDL_TouchFingerEvent& touch) const;
  [[nodiscard]] InputEvent in_area(bool press, Point output) const;
  void open_gamepad(int device_index);
  void close_gamepad(SDL_JoystickID instance);

  const SdlWindow& window_;
  std::vector<SDL_GameController*> gamepads_;
};

}  // namespace zintra
