// The desktop's frame loop: gathers every event since the last frame, runs the game's frame,
// draws the rating prompt and the focus ring over it, presents and waits for the next frame. A
// frame that would show what is on screen already (the same draws, the same overlay, the window
// neither exposed nor resized) is neither drawn nor presented; the game's frame, its clock and
// its input run all the same, so what it plays and records is unchanged. While
// the window is inactive it sleeps in the event queue, painting the last frame again whenever the
// window needs it (uncovered, resized, or its renderer reset), and the frame after a pause counts
// from the resume.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backends/sdl/focus_ring.h"
#include "backends/sdl/frame_clock.h"
#include "backends/sdl/frame_log.h"
#include "backends/sdl/frame_pacer.h"
#include "backends/sdl/launch_calls.h"
#include "backends/sdl/rating_prompt_overlay.h"
#include "backends/sdl/sdl_audio.h"
#include "backends/sdl/sdl_canvas.h"
#include "backends/sdl/sdl_input.h"
#include "backends/sdl/sdl_sprites.h"
#include "backends/sdl/sdl_window.h"
#include "backends/sdl/window_activity.h"
#include "diagnostics/launch_tap.h"
#include "game/zintra_game.h"
#include "platform/input.h"

namespace zintra {

class GameLoop {
 public:
  struct Parts {
    SdlWindow& window;
    SdlInput& input;
    SdlAudio& audio;
    RatingPromptOverlay& prompt;
    SdlCanvas& canvas;
    SdlSprites& sprites;
    ZintraGame& game;
    LaunchTap* tap = nullptr;            // when given, it stands around every frame (a recording)
    FrameLog* log = nullptr;             // when given, told of every frame
    const LaunchCalls* calls = nullptr;  // when given, later launches bring the window forward
  };

  explicit GameLoop(const Parts& parts)
      : window_(parts.window),
        input_(parts.input),
        audio_(parts.audio),
        prompt_(parts.prompt),
        canvas_(parts.canvas),
        sprites_(parts.sprites),
        game_(parts.game),
        tap_(parts.tap),
        log_(parts.log),
        calls_(parts.calls),
        pacer_(parts.window.vsync()) {}

  // Runs until the window is closed: 0 then, 1 when a failure ended the game (see error()).
  int run();
  [[nodiscard]] const std::string& error() const { return error_; }
  [[nodiscard]] const PresentCount& presents() const { return presents_; }

 private:
  void handle(const SDL_Event& event);
  void handle_window(const SDL_WindowEvent& event);
  void handle_key(const SDL_KeyboardEvent& key);
  void use_focus(FocusKey key);
  void deliver(const InputEvent& input);
  // What the loop draws over the game's frame, to tell whether it changed.
  struct OverlayLook {
    std::uint64_t prompt = 0;
    bool ring = false;
    FocusTarget target;
  };
  [[nodiscard]] OverlayLook overlay_look();
  [[nodiscard]] bool same_look(const OverlayLook& look) const;
  [[nodiscard]] bool present_if_changed();
  void start_the_rest();
  void draw_overlays();
  void recreate_textures();
  void drain_events();
  void wait_while_paused();
  [[nodiscard]] bool bring_in_sprites();
  void run_frame();
  void repaint();

  SdlWindow& window_;
  SdlInput& input_;
  SdlAudio& audio_;
  RatingPromptOverlay& prompt_;
  SdlCanvas& canvas_;
  SdlSprites& sprites_;
  ZintraGame& game_;
  LaunchTap* tap_;
  FrameLog* log_;
  const LaunchCalls* calls_;
  FrameClock clock_;
  FramePacer pacer_;
  WindowActivity activity_;
  FocusRing focus_;
  std::vector<InputEvent> events_;
  bool repaint_due_ = false;
  bool heard_ = false;  // a press, click or touch since the last frame
  OverlayLook shown_look_;
  PresentCount presents_;
  bool quit_ = false;
  std::string error_;
};

}  // namespace zintra
