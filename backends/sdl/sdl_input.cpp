/*
 * Turns SDL events into the game's press and release events, placed relative to the window's
 * portrait area. Mouse and touch positions are first brought to output pixels and then moved into
 * the area by in_area(). Gamepad arrivals and removals yield no event; they only change the list
 * of open controllers, which this class owns and closes.
 */
#include "backends/sdl/sdl_input.h"

#include <algorithm>

namespace zintra {
namespace {

bool is_enter(SDL_Keycode code) {
  return code == SDLK_RETURN || code == SDLK_KP_ENTER;
}

// Window units to output pixels: the two differ on high-DPI displays.
double scaled(int position, int window_extent, int output_extent) {
  // At position 3, a window 800 wide with an output of 1200 gives 4.5; the fraction is kept. A
  // window without extent leaves the position as it is, which avoids dividing by zero.
  return window_extent > 0 ? static_cast<double>(position) * output_extent / window_extent
                           : position;
}

}  // namespace

bool is_fullscreen_key(const SDL_KeyboardEvent& key) {
  const SDL_Keycode code = key.keysym.sym;
  // F11, or either Enter key with either Alt held.
  return code == SDLK_F11 || (is_enter(code) && (key.keysym.mod & KMOD_ALT) != 0);
}

SdlInput::~SdlInput() {
  for (SDL_GameController* gamepad : gamepads_)
    SDL_GameControllerClose(gamepad);
}

std::optional<InputEvent> SdlInput::translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return mouse(event.button);
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
      return finger(event.tfinger);
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device SDL gives a device index, but for a removed one an instance id, so the
      // two methods take different kinds of number.
      open_gamepad(event.cdevice.which);
      return std::nullopt;
    case SDL_CONTROLLERDEVICEREMOVED:
      close_gamepad(event.cdevice.which);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::optional<InputEvent> SdlInput::mouse(const SDL_MouseButtonEvent& button) const {
  // A touch also arrives as a synthesised mouse click; the finger event already counts it.
  if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return std::nullopt;
  const Size window = window_.window_size();
  const Size output = window_.output_size();
  return in_area(button.type == SDL_MOUSEBUTTONDOWN,
                 Point{scaled(button.x, window.width, output.width),
                       scaled(button.y, window.height, output.height)});
}

std::optional<InputEvent> SdlInput::finger(const SDL_TouchFingerEvent& touch) const {
  const Size output = window_.output_size();
  // SDL reports a finger from 0 to 1 across the window, so it is multiplied by the output size
  // directly: 0.5 of 1600 is 800.
  return in_area(touch.type == SDL_FINGERDOWN,
                 Point{touch.x * output.width, touch.y * output.height});
}

InputEvent SdlInput::in_area(bool press, Point output) const {
  const Point at = window_.area().to_area(output);
  return InputEvent{press ? InputEvent::Kind::press : InputEvent::Kind::release, at.x, at.y};
}

void SdlInput::open_gamepad(int device_index) {
  // A controller that fails to open is left out, so the list holds no null pointers.
  if (SDL_GameController* gamepad = SDL_GameControllerOpen(device_index)) {
    gamepads_.push_back(gamepad);
  }
}

void SdlInput::close_gamepad(SDL_JoystickID instance) {
  const auto found = std::find_if(gamepads_.begin(), gamepads_.end(), [&](auto* gamepad) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gamepad)) == instance;
  });
  // The removed device may be one that was never opened, and then there is nothing to close.
  if (found == gamepads_.end()) return;
  // Closed before the erase, which drops the only pointer to it held here.
  SDL_GameControllerClose(*found);
  gamepads_.erase(found);
}

}  // namespace zintra
