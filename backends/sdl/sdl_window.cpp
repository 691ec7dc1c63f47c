#include "backends/sdl/sdl_window.h"

namespace zintra {
namespace {

bool display_runs_at_60_hz(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return false;
  return mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
}

}  // namespace

SdlWindow::SdlWindow(const char* title, Size size) {
  // Hidden until the renderer is made: an OpenGL renderer replaces the window it is given, and
  // only the final one should ever appear.
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                             size.height, SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (window_ == nullptr) {
    error_ = std::string("cannot open the window: ") + SDL_GetError();
    return;
  }
  renderer_ = create_renderer();
  if (renderer_ == nullptr) {
    error_ = std::string("cannot draw in the window: ") + SDL_GetError();
    return;
  }
  SDL_ShowWindow(window_);
}

SDL_Renderer* SdlWindow::create_renderer() {
  const Uint32 pacing = display_runs_at_60_hz(window_) ? SDL_RENDERER_PRESENTVSYNC : 0;
  SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | pacing);
  if (renderer == nullptr) {
    renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | pacing);
  }
  if (renderer == nullptr) return nullptr;
  SDL_RendererInfo info{};
  vsync_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  return renderer;
}

SdlWindow::~SdlWindow() {
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

Size SdlWindow::window_size() const {
  Size size;
  SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

Size SdlWindow::output_size() const {
  Size size;
  if (SDL_GetRendererOutputSize(renderer_, &size.width, &size.height) != 0) return Size{};
  return size;
}

void SdlWindow::resize(Size size) {
  SDL_SetWindowSize(window_, size.width, size.height);
}

}  // namespace zintra
