#include "backends/sdl/game_loop.h"

namespace zintra {

int GameLoop::run() {
  clock_.reset();
  pacer_.reset();
  while (!quit_) {
    if (activity_.paused()) {
      wait_while_paused();
      continue;
    }
    drain_events();
    if (!quit_ && !activity_.paused()) run_frame();
  }
  return 0;
}

void GameLoop::handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    quit_ = true;
    return;
  }
  if (event.type == SDL_WINDOWEVENT) {
    activity_.note(event.window);
    return;
  }
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE) {
    prompt_.close();
    return;
  }
  // Every event is kept for the next frame, so a tap shorter than a frame still counts.
  if (const auto input = input_.translate(event); input && !prompt_.take(*input)) {
    events_.push_back(*input);
  }
}

void GameLoop::drain_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0)
    handle(event);
}

void GameLoop::wait_while_paused() {
  audio_.pause();
  SDL_Event event;
  if (SDL_WaitEvent(&event) != 0) {
    handle(event);
    drain_events();
  } else {
    SDL_Delay(10);
  }
  if (activity_.paused() || quit_) return;
  audio_.resume();
  // One giant frame would carry a spark in flight far past any circuit.
  clock_.reset();
  pacer_.reset();
}

void GameLoop::run_frame() {
  audio_.update();
  run_tapped_frame(game_, tap_, FrameInput{clock_.lap(), events_});
  events_.clear();
  prompt_.draw();
  SDL_RenderPresent(window_.renderer());
  pacer_.wait();
}

}  // namespace zintra
