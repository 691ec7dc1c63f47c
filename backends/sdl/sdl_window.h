// The game's window and its renderer. The window opens hidden, so nothing shows until the
// game's files have all been checked; it is resizable and maximisable, and toggles desktop full
// screen. Vsync paces the frames only where the display runs at 60 Hz; elsewhere the frame
// pacer sleeps to each deadline instead.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "backends/sdl/window_memory.h"
#include "backends/sdl/window_placement.h"
#include "platform/portrait_area.h"
#include "platform/types.h"

namespace zintra {

// The usable area of every display, the primary display's first; empty without displays.
[[nodiscard]] std::vector<WindowRect> usable_display_areas();

class SdlWindow {
 public:
  SdlWindow(const char* title, const WindowRect& rect, bool maximised);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  [[nodiscard]] bool ok() const { return renderer_ != nullptr; }
  [[nodiscard]] const std::string& error() const { return error_; }

  // Once the game is ready to draw. The window manager puts a frame around the window and
  // tells its size a moment later; fit_frame, called every frame, then places the window once:
  // a reopened window exactly where it was (reopened is the remembered place), kept wholly in
  // a usable area, a new one with room for the frame in the usable area.
  void show(const std::optional<WindowRect>& reopened, Size requested);
  void fit_frame();

  [[nodiscard]] SDL_Window* window() const { return window_; }
  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
  [[nodiscard]] bool vsync() const { return vsync_; }
  // In the window system's units, which differ from pixels on high-DPI displays.
  [[nodiscard]] Size window_size() const;
  // In real pixels: the renderer's output.
  [[nodiscard]] Size output_size() const;
  // The part of the output the game is shown in, in real pixels.
  [[nodiscard]] PortraitArea area() const { return portrait_area(output_size()); }

  // The largest window of the requested shape that fits the display it is on.
  void fit_request(Size requested);
  void toggle_fullscreen();
  // Every window event, to follow where the plain window is.
  void note(const SDL_WindowEvent& event);
  [[nodiscard]] RememberedWindow remembered() const;

 private:
  SDL_Renderer* create_renderer();
  [[nodiscard]] WindowRect client_rect() const;
  // None until the window manager has framed the window.
  [[nodiscard]] WindowBorders borders() const;
  [[nodiscard]] bool plain() const;
  [[nodiscard]] WindowRect usable_area_here() const;

  struct FrameFit {
    bool pending = false;
    Uint32 until = 0;
    Size requested;
    std::optional<WindowRect> reopened;
    WindowRect opened;
  };

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  WindowMemory memory_;
  FrameFit frame_fit_;
  std::string error_;
};

}  // namespace zintra
