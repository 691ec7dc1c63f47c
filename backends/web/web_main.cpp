// The functions the page script calls (its side is web/page/bridge.js): the game lives behind
// the handle that zintra_open returns, and the page owns the frame loop.
#include <emscripten.h>

#include <cmath>
#include <memory>
#include <string>

#include "backends/web/page_bridge.h"
#include "backends/web/web_game.h"

using zintra::InputEvent;
using zintra::WebGame;

extern "C" {

// Null when the files are unusable; the page has been told why.
EMSCRIPTEN_KEEPALIVE WebGame* zintra_open(const char* manifest, const char* deployment) {
  zintra::Result<std::unique_ptr<WebGame>> game = WebGame::open(manifest, deployment);
  if (!game) {
    const std::string& error = game.error();
    page_fail(error.data(), static_cast<int>(error.size()));
    return nullptr;
  }
  return game->release();
}

EMSCRIPTEN_KEEPALIVE void zintra_start(WebGame* game) {
  game->start();
}

// kind: 0 press, 1 release, 2 press anywhere; x, y in device pixels.
EMSCRIPTEN_KEEPALIVE void zintra_input(WebGame* game, int kind, double x, double y) {
  InputEvent event;
  event.kind = kind == 0   ? InputEvent::Kind::press
               : kind == 1 ? InputEvent::Kind::release
                           : InputEvent::Kind::press_anywhere;
  event.x = x;
  event.y = y;
  game->queue(event);
}

EMSCRIPTEN_KEEPALIVE void zintra_frame(WebGame* game, double microseconds, int width, int height) {
  game->frame(static_cast<std::int64_t>(std::llround(microseconds)), zintra::Size{width, height});
}

// The recording's bytes, made afresh; zintra_recording_size gives their count.
EMSCRIPTEN_KEEPALIVE const char* zintra_recording(WebGame* game) {
  return game->recording().data();
}

EMSCRIPTEN_KEEPALIVE int zintra_recording_size(WebGame* game) {
  return static_cast<int>(game->recording_size());
}

EMSCRIPTEN_KEEPALIVE const char* zintra_focus(WebGame* game) {
  return game->focus().c_str();
}

EMSCRIPTEN_KEEPALIVE void zintra_mark_pause(WebGame* game, double microseconds) {
  if (microseconds > 0) game->mark_pause(static_cast<std::int64_t>(std::llround(microseconds)));
}

EMSCRIPTEN_KEEPALIVE void zintra_mark_run(WebGame* game, const char* run_id) {
  game->mark_run(run_id);
}

EMSCRIPTEN_KEEPALIVE const char* zintra_state(WebGame* game) {
  return game->state().c_str();
}
// A board run to watch, from the recording's bytes at bytes (the page's to free after): an empty
// text when it plays, else why it cannot, for the player; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* zintra_watch(WebGame* game, const char* bytes, int size,
                                              const char* run_id) {
  return game->watch(std::string(bytes, static_cast<std::size_t>(size)), run_id).c_str();
}

// 1 when the canvas is to show a new frame of the watched run.
EMSCRIPTEN_KEEPALIVE int zintra_watch_frame(WebGame* game, double microseconds, int width,
                                            int height) {
  return game->watch_frame(static_cast<std::int64_t>(std::llround(microseconds)),
                           zintra::Size{width, height})
             ? 1
             : 0;
}

EMSCRIPTEN_KEEPALIVE void zintra_watch_seek(WebGame* game, double frame) {
  if (zintra::RunWatch* watch = game->watched(); watch != nullptr && frame >= 0)
    watch->seek(static_cast<std::uint64_t>(frame));
}

EMSCRIPTEN_KEEPALIVE void zintra_watch_speed(WebGame* game, int speed) {
  if (zintra::RunWatch* watch = game->watched()) watch->set_speed(speed);
}

EMSCRIPTEN_KEEPALIVE void zintra_watch_pause(WebGame* game, int paused) {
  if (zintra::RunWatch* watch = game->watched()) watch->set_paused(paused != 0);
}

EMSCRIPTEN_KEEPALIVE const char* zintra_watch_state(WebGame* game) {
  return game->watch_state().c_str();
}

EMSCRIPTEN_KEEPALIVE void zintra_watch_stop(WebGame* game) {
  game->stop_watching();
}

// 1 while the loading screen shows: until the page holds every asset, only its frames may run.
EMSCRIPTEN_KEEPALIVE int zintra_loading(WebGame* game) {
  return game->loading() ? 1 : 0;
}
}
