// The game's window and its renderer. Vsync paces the frames only where the display runs at
// 60 Hz; elsewhere the frame pacer sleeps to each deadline instead.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/types.h"

namespace zintra {

class SdlWindow {
 public:
  SdlWindow(const char* title, Size size);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  [[nodiscard]] bool ok() const { return renderer_ != nullptr; }
  [[nodiscard]] const std::string& error() const { return error_; }

  [[nodiscard]] SDL_Window* window() const { return window_; }
  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }
  [[nodiscard]] bool vsync() const { return vsync_; }
  // In the window system's units, which differ from pixels on high-DPI displays.
  [[nodiscard]] Size window_size() const;
  // In real pixels: the renderer's output, which the port fills.
  [[nodiscard]] Size output_size() const;
  void resize(Size size);

 private:
  SDL_Renderer* create_renderer();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  std::string error_;
};

}  // namespace zintra
