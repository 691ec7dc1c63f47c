#include "backends/sdl/watch_loop.h"

#include <cstdio>

namespace zintra {
namespace {

constexpr double seek_seconds = 5;
constexpr double held_at_end_seconds = 1.5;

std::string clock_text(std::int64_t microseconds) {
  const long long seconds = microseconds / 1'000'000;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
  return text;
}

double seconds_since(std::uint64_t counter) {
  return static_cast<double>(SDL_GetPerformanceCounter() - counter) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

int WatchLoop::run() {
  // The whole art first: a watched run has no loading screen to decode it behind.
  if (Result<void> uploaded = sprites_.upload(window_.renderer(), true); !uploaded) {
    error_ = uploaded.error();
    return 1;
  }
  // Sound may wait for its device no longer: the window shows already.
  audio_.load_pending();
  clock_.reset();
  pacer_.reset();
  // The first frame, drawn before its art was in, is painted in the first turn.
  while (!quit_) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
      handle(event);
    window_.fit_frame();
    audio_.update();
    (void)watch_.advance(clock_.lap());
    present(watch_.drew());
    show_title();
    if (watch_.ended()) {
      if (ended_at_ == 0) ended_at_ = SDL_GetPerformanceCounter();
      if (seconds_since(ended_at_) >= held_at_end_seconds) break;
    }
    pacer_.wait();
  }
  return error_.empty() ? 0 : 1;
}

void WatchLoop::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      window_.note(event.window);
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        repaint_due_ = true;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
      repaint_due_ = true;
      break;
    case SDL_KEYDOWN:
      handle_key(event.key.keysym.sym);
      break;
    default:
      break;
  }
}

void WatchLoop::handle_key(SDL_Keycode key) {
  switch (key) {
    case SDLK_SPACE:
      watch_.set_paused(!watch_.paused());
      break;
    case SDLK_LEFT:
      seek_by(-seek_seconds);
      break;
    case SDLK_RIGHT:
      seek_by(seek_seconds);
      break;
    case SDLK_HOME:
      watch_.seek(watch_.first_frame());
      break;
    case SDLK_1:
    case SDLK_KP_1:
      watch_.set_speed(1);
      break;
    case SDLK_2:
    case SDLK_KP_2:
      watch_.set_speed(2);
      break;
    case SDLK_4:
    case SDLK_KP_4:
      watch_.set_speed(4);
      break;
    case SDLK_ESCAPE:
      quit_ = true;
      break;
    default:
      break;
  }
}

// Frames are nearly all a 60th of a second; a seek goes by frames.
void WatchLoop::seek_by(double seconds) {
  const auto frames = static_cast<std::int64_t>(seconds * 60);
  const auto target = static_cast<std::int64_t>(watch_.frame()) + frames;
  watch_.seek(static_cast<std::uint64_t>(target < 0 ? 0 : target));
  ended_at_ = 0;
}

void WatchLoop::show_title() {
  std::string title = "Zintra: watching, " +
                      std::to_string(static_cast<long long>(watch_.game().game_state().points)) +
                      " points, " + clock_text(watch_.elapsed_us()) + " of " +
                      clock_text(watch_.length_us());
  if (watch_.paused()) {
    title += ", paused";
  } else if (watch_.speed() != 1) {
    title += ", " + std::to_string(watch_.speed()) + "x";
  }
  if (title == title_) return;
  title_ = title;
  SDL_SetWindowTitle(window_.window(), title_.c_str());
}

// A frame the watch drew is painted when it shows something new; otherwise the last one is
// drawn again when the window needs it.
void WatchLoop::present(bool drawn) {
  if (drawn && canvas_.changed()) {
    canvas_.paint();
  } else if (!(repaint_due_ && canvas_.repaint())) {
    return;
  }
  repaint_due_ = false;
  SDL_RenderPresent(window_.renderer());
}

}  // namespace zintra
