#include "backends/sdl/game_loop.h"

#include "backends/sdl/area_input.h"
#include "backends/sdl/focus_keys.h"
#include "backends/sdl/focus_outline.h"
#include "content/screen_id.h"
#include "screens/focus_targets.h"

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
  return error_.empty() ? 0 : 1;
}

void GameLoop::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      return;
    case SDL_WINDOWEVENT:
      handle_window(event.window);
      return;
    case SDL_RENDER_TARGETS_RESET:
      repaint_due_ = true;
      return;
    case SDL_RENDER_DEVICE_RESET:
      recreate_textures();
      return;
    case SDL_KEYDOWN:
      heard_ = true;
      handle_key(event.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_CONTROLLERBUTTONDOWN:
      heard_ = true;
      break;
    default:
      if (calls_ != nullptr && calls_->handle(event, window_.window())) return;
      break;
  }
  if (const std::optional<FocusKey> key = focus_key(event)) {
    use_focus(*key);
    return;
  }
  if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_FINGERDOWN) focus_.pointer_used();
  if (const std::optional<InputEvent> input = input_.translate(event)) deliver(*input);
}

// Every event is kept for the next frame, so a tap shorter than a frame still counts.
void GameLoop::deliver(const InputEvent& input) {
  if (prompt_.take(input)) return;
  if (const auto heard = input_for_game(input, window_.area().size())) events_.push_back(*heard);
}

// The prompt, while it shows, has the focus; going back from it closes it.
void GameLoop::use_focus(FocusKey key) {
  if (prompt_.visible() && key == FocusKey::back) {
    prompt_.close();
    return;
  }
  const std::vector<FocusTarget> targets =
      prompt_.visible() ? prompt_.focus_targets() : focus_targets(game_.context());
  for (const InputEvent& input : focus_.key(key, targets))
    deliver(input);
}

void GameLoop::handle_window(const SDL_WindowEvent& event) {
  activity_.note(event);
  window_.note(event);
  if (event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    repaint_due_ = true;
  }
}

void GameLoop::handle_key(const SDL_KeyboardEvent& key) {
  if (is_fullscreen_key(key) && key.repeat == 0) window_.toggle_fullscreen();
}

void GameLoop::recreate_textures() {
  repaint_due_ = true;
  if (Result<void> made = canvas_.recreate_textures(); !made) {
    error_ = made.error();
    quit_ = true;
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
  if (quit_) return;
  if (activity_.paused()) {
    if (repaint_due_) repaint();
    return;
  }
  audio_.resume();
  // One giant frame would carry a spark in flight far past any circuit.
  clock_.reset();
  pacer_.reset();
}

// The art decodes while the loading screen shows, which draws none of it; a later screen waits
// for it as a paused game does, and its first frame counts from the end of the wait.
bool GameLoop::bring_in_sprites() {
  const bool hold = !sprites_.ready() && game_.screen() != ScreenId::loading_screen;
  if (Result<void> uploaded = sprites_.upload(window_.renderer(), hold); !uploaded) {
    error_ = uploaded.error();
    quit_ = true;
    return false;
  }
  if (hold) {
    clock_.reset();
    pacer_.reset();
  }
  return true;
}

void GameLoop::run_frame() {
  if (!bring_in_sprites()) return;
  window_.fit_frame();
  audio_.update();
  run_tapped_frame(game_, tap_, FrameInput{clock_.lap(), events_});
  events_.clear();
  const bool presented = present_if_changed();
  ++(presented ? presents_.painted : presents_.skipped);
  if (presents_.painted == 1 && presented) start_the_rest();
  if (log_ != nullptr) log_->frame(name_of(game_.screen()), presents_, sprites_.density(), heard_);
  heard_ = false;
  pacer_.wait(presented);
}

// What the first frame need not wait for: the sound device and its sounds, and the gamepads
// (optional: a system without them still plays; those plugged in are announced as added).
void GameLoop::start_the_rest() {
  audio_.load_pending();
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GameLoop::present_if_changed() {
  const OverlayLook look = overlay_look();
  if (!repaint_due_ && same_look(look) && !canvas_.changed()) return false;
  canvas_.paint();
  draw_overlays();
  SDL_RenderPresent(window_.renderer());
  repaint_due_ = false;
  shown_look_ = look;
  return true;
}

GameLoop::OverlayLook GameLoop::overlay_look() {
  OverlayLook look;
  look.prompt = prompt_.visible() ? prompt_.revision() : 0;
  const std::vector<FocusTarget> targets =
      prompt_.visible() ? prompt_.focus_targets() : focus_targets(game_.context());
  if (const std::optional<FocusTarget> ring = focus_.ring(targets)) {
    look.ring = true;
    look.target = *ring;
  }
  return look;
}

bool GameLoop::same_look(const OverlayLook& look) const {
  const FocusTarget& a = look.target;
  const FocusTarget& b = shown_look_.target;
  return look.prompt == shown_look_.prompt && look.ring == shown_look_.ring &&
         (!look.ring ||
          (a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom));
}

// The game stands still: the last frame is drawn again, and no game frame runs.
void GameLoop::repaint() {
  repaint_due_ = false;
  if (!canvas_.repaint()) return;
  draw_overlays();
  SDL_RenderPresent(window_.renderer());
  if (log_ != nullptr) log_->repaint();
}

void GameLoop::draw_overlays() {
  prompt_.draw();
  const std::vector<FocusTarget> targets =
      prompt_.visible() ? prompt_.focus_targets() : focus_targets(game_.context());
  if (const std::optional<FocusTarget> ring = focus_.ring(targets)) {
    draw_focus_outline(window_.renderer(), *ring, window_.area().size());
  }
}

}  // namespace zintra
