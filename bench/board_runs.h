// Browser-like runs for the board's benchmarks, played in-process by the autoplay bot with a
// LaunchRecorder in front: a start menu, one run of about `seconds`, its game over.
#pragma once

#include <string>

#include "bench/bench_files.h"
#include "diagnostics/game_content_hash.h"
#include "diagnostics/launch_recorder.h"
#include "tools/headless/headless_session.h"

namespace zintra::bench {

struct BenchRun {
  std::string bytes;
  std::int64_t game_us = 0;
};

inline BenchRun record_bench_run(double seconds, const std::string& run_id) {
  const GameFiles& files = game_files();
  LaunchRecorder recorder(ScreenId::loading_screen,
                          game_content_hash(files.manifest, files.deployment));
  SessionOptions options;
  options.shares_on_web = true;  // the browser build
  options.tap = &recorder;
  HeadlessSession session(files, options);
  const auto until = [&session](ScreenId screen, int most) {
    for (int i = 0; i < most && session.screen() != screen; ++i)
      session.run_frame();
  };
  until(ScreenId::start_menu, 2000);
  session.run_frames(90);
  const Point play = session.screen_position(*session.scene().first_of_kind("play"));
  session.tap(play.x, play.y);
  until(ScreenId::game, 600);
  recorder.mark_run(run_id);
  BenchRun out;
  session.set_autoplay(true);
  const int frames = static_cast<int>(seconds * 60);
  session.run_frames(frames);
  session.set_autoplay(false);
  out.game_us = static_cast<std::int64_t>(frames) * 16667;
  // Presses at odd moments until one launches into nothing.
  for (int i = 0; i < 600 && session.screen() == ScreenId::game; ++i) {
    if (i % 22 == 0) session.tap(10, 10);
    session.run_frame();
    out.game_us += 16667;
  }
  session.run_frames(3);
  out.bytes = recorder.recording();
  return out;
}

}  // namespace zintra::bench
