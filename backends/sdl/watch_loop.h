// The desktop's loop for watching a recorded run: the recording sets the frames, the keys set
// the pace. Space pauses and plays, the left and right arrows seek five seconds, Home goes back
// to the run's start, 1, 2 and 4 set the speed, Escape stops. The window's title says where
// the run is. At the recording's end the last frame stays a moment, then the loop ends.
#pragma once

#include <SDL.h>

#include <string>

#include "backends/sdl/frame_clock.h"
#include "backends/sdl/frame_pacer.h"
#include "backends/sdl/sdl_audio.h"
#include "backends/sdl/sdl_canvas.h"
#include "backends/sdl/sdl_sprites.h"
#include "backends/sdl/sdl_window.h"
#include "diagnostics/run_watch.h"

namespace zintra {

class WatchLoop {
 public:
  struct Parts {
    SdlWindow& window;
    SdlAudio& audio;
    SdlCanvas& canvas;
    SdlSprites& sprites;
    RunWatch& watch;
  };

  explicit WatchLoop(const Parts& parts)
      : window_(parts.window),
        audio_(parts.audio),
        canvas_(parts.canvas),
        sprites_(parts.sprites),
        watch_(parts.watch),
        pacer_(parts.window.vsync()) {}

  // Runs until the recording's end or the window is closed: 0 then, 1 on a failure (error()).
  int run();
  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  void handle(const SDL_Event& event);
  void handle_key(SDL_Keycode key);
  void seek_by(double seconds);
  void show_title();
  void present(bool drawn);

  SdlWindow& window_;
  SdlAudio& audio_;
  SdlCanvas& canvas_;
  SdlSprites& sprites_;
  RunWatch& watch_;
  FrameClock clock_;
  FramePacer pacer_;
  std::uint64_t ended_at_ = 0;  // the performance counter when the last frame was reached
  bool repaint_due_ = false;
  bool quit_ = false;
  std::string title_;
  std::string error_;
};

}  // namespace zintra
