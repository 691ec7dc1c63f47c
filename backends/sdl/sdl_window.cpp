#include "backends/sdl/sdl_window.h"

namespace zintra {
namespace {

// The smallest window in which every text of the game stays readable.
constexpr Size minimum_size{270, 480};
// How long a window manager may take to say how large a frame it put around the window.
constexpr Uint32 frame_wait = 2000;

bool display_runs_at_60_hz(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return false;
  return mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
}

WindowRect usable_area_of(int display) {
  SDL_Rect bounds{};
  if (SDL_GetDisplayUsableBounds(display, &bounds) != 0) return WindowRect{};
  return WindowRect{bounds.x, bounds.y, bounds.w, bounds.h};
}

}  // namespace

std::vector<WindowRect> usable_display_areas() {
  std::vector<WindowRect> areas;
  const int displays = SDL_GetNumVideoDisplays();
  for (int display = 0; display < displays; ++display) {
    if (const WindowRect area = usable_area_of(display); area.width > 0 && area.height > 0) {
      areas.push_back(area);
    }
  }
  return areas;
}

SdlWindow::SdlWindow(const char* title, const WindowRect& rect, bool maximised) : memory_(rect) {
  // Hidden until shown: an OpenGL renderer replaces the window it is given, and only the final
  // one should ever appear, once the game knows it can run.
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
  if (maximised) flags |= SDL_WINDOW_MAXIMIZED;
  window_ = SDL_CreateWindow(title, rect.x, rect.y, rect.width, rect.height, flags);
  if (window_ == nullptr) {
    error_ = std::string("cannot open the window: ") + SDL_GetError();
    return;
  }
  renderer_ = create_renderer();
  if (renderer_ == nullptr) {
    error_ = std::string("cannot draw in the window: ") + SDL_GetError();
    return;
  }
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

void SdlWindow::show(const std::optional<WindowRect>& reopened, Size requested) {
  // Told once the window is final: the window system forgets it on a window replaced for OpenGL.
  SDL_SetWindowMinimumSize(window_, minimum_size.width, minimum_size.height);
  SDL_ShowWindow(window_);
  frame_fit_ = FrameFit{true, SDL_GetTicks() + frame_wait, requested, reopened, client_rect()};
  fit_frame();
}

void SdlWindow::fit_frame() {
  if (!frame_fit_.pending) return;
  // The player resized it first, or the window manager never said: leave it as it is. (The
  // window manager itself moves it when it adds the frame.)
  const WindowRect now = client_rect();
  if (!plain() || now.width != frame_fit_.opened.width || now.height != frame_fit_.opened.height ||
      SDL_TICKS_PASSED(SDL_GetTicks(), frame_fit_.until)) {
    frame_fit_.pending = false;
    return;
  }
  const WindowBorders frame = borders();
  if (frame.top == 0 && frame.left == 0 && frame.bottom == 0 && frame.right == 0) return;
  frame_fit_.pending = false;
  // Moving to where it already is costs nothing: the position SDL holds may still be the one
  // asked for, from before the window manager framed the window.
  const WindowRect wanted =
      frame_fit_.reopened ? reopened_window(*frame_fit_.reopened, usable_display_areas(), frame)
                          : centred_window(frame_fit_.requested, usable_area_here(), frame);
  if (wanted == now) return;
  SDL_SetWindowSize(window_, wanted.width, wanted.height);
  SDL_SetWindowPosition(window_, wanted.x, wanted.y);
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

WindowRect SdlWindow::client_rect() const {
  WindowRect rect;
  SDL_GetWindowPosition(window_, &rect.x, &rect.y);
  SDL_GetWindowSize(window_, &rect.width, &rect.height);
  return rect;
}

WindowBorders SdlWindow::borders() const {
  WindowBorders borders;
  if (SDL_GetWindowBordersSize(window_, &borders.top, &borders.left, &borders.bottom,
                               &borders.right) != 0) {
    return WindowBorders{};
  }
  return borders;
}

bool SdlWindow::plain() const {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  return (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) == 0;
}

WindowRect SdlWindow::usable_area_here() const {
  const int display = SDL_GetWindowDisplayIndex(window_);
  const WindowRect area = usable_area_of(display < 0 ? 0 : display);
  return area.width > 0 && area.height > 0 ? area : client_rect();
}

void SdlWindow::fit_request(Size requested) {
  if (!plain()) return;
  const WindowRect area = usable_area_here();
  const Size size = largest_fitting(requested, Size{area.width, area.height});
  SDL_SetWindowSize(window_, size.width, size.height);
}

void SdlWindow::toggle_fullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::note(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (plain()) memory_.placed(frame_corner(client_rect(), borders()), event.timestamp);
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
      memory_.left_plain_state(event.timestamp);
      break;
    default:
      break;
  }
}

RememberedWindow SdlWindow::remembered() const {
  // A plain window is where it is now, frame and all; the frame may have come after its last move.
  if (plain()) return RememberedWindow{frame_corner(client_rect(), borders()), false};
  return memory_.remembered((SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0);
}

}  // namespace zintra
