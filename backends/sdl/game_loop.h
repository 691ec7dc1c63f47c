// The desktop's frame loop: gathers every event since the last frame, runs the game's frame,
// draws the rating prompt over it, presents and waits for the next frame. While the window is
// inactive it sleeps in the event queue, and the frame after a pause counts from the resume.
#pragma once

#include <SDL.h>

#include <vector>

#include "backends/sdl/frame_clock.h"
#include "backends/sdl/frame_pacer.h"
#include "backends/sdl/rating_prompt_overlay.h"
#include "backends/sdl/sdl_audio.h"
#include "backends/sdl/sdl_input.h"
#include "backends/sdl/sdl_window.h"
#include "backends/sdl/window_activity.h"
#include "diagnostics/launch_tap.h"
#include "platform/input.h"
#include "screens/zintra_game.h"

namespace zintra {

class GameLoop {
 public:
  // A tap, when given, stands around every frame (a recording of the launch).
  GameLoop(SdlWindow& window, SdlInput& input, SdlAudio& audio, RatingPromptOverlay& prompt,
           ZintraGame& game, LaunchTap* tap = nullptr)
      : window_(window),
        input_(input),
        audio_(audio),
        prompt_(prompt),
        game_(game),
        tap_(tap),
        pacer_(window.vsync()) {}

  // Runs until the window is closed; the program's exit status.
  int run();

 private:
  void handle(const SDL_Event& event);
  void drain_events();
  void wait_while_paused();
  void run_frame();

  SdlWindow& window_;
  SdlInput& input_;
  SdlAudio& audio_;
  RatingPromptOverlay& prompt_;
  ZintraGame& game_;
  LaunchTap* tap_;
  FrameClock clock_;
  FramePacer pacer_;
  WindowActivity activity_;
  std::vector<InputEvent> events_;
  bool quit_ = false;
};

}  // namespace zintra
