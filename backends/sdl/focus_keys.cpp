/*
 * Sorts an SDL event by its type into the keyboard or the gamepad table. Any other event, a key
 * release included, gives nothing, which leaves the caller free to treat it as pointer input.
 */
#include "backends/sdl/focus_keys.h"

#include "backends/sdl/sdl_input.h"

namespace zintra {
namespace {

std::optional<FocusKey> keyboard(const SDL_KeyboardEvent& key) {
  // Turned away before the switch, so a key that toggles full screen cannot also move or press the
  // focus.
  if (is_fullscreen_key(key)) return std::nullopt;
  switch (key.keysym.sym) {
    case SDLK_TAB:
      return (key.keysym.mod & KMOD_SHIFT) != 0 ? FocusKey::previous : FocusKey::next;
    case SDLK_RIGHT:
    case SDLK_DOWN:
      return FocusKey::next;
    case SDLK_LEFT:
    case SDLK_UP:
      return FocusKey::previous;
    case SDLK_ESCAPE:
      // Repeats are dropped so that one long hold goes back a single step; Tab and the arrows have
      // no such test and keep moving while held.
      return key.repeat != 0 ? std::nullopt : std::optional(FocusKey::back);
    case SDLK_SPACE:
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // Held down it launches once, as a finger held on the screen does.
      return key.repeat != 0 ? std::nullopt : std::optional(FocusKey::press);
    default:
      return std::nullopt;
  }
}

FocusKey gamepad(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_B:
      return FocusKey::back;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return FocusKey::next;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return FocusKey::previous;
    default:
      return FocusKey::press;
  }
}

}  // namespace

std::optional<FocusKey> focus_key(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN) return keyboard(event.key);
  if (event.type == SDL_CONTROLLERBUTTONDOWN) return gamepad(event.cbutton.button);
  return std::nullopt;
}

}  // namespace zintra
