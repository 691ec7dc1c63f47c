// The headless back end: every facility the game reaches, recording instead of acting. Tests
// and the zintra-headless tool run the real game on it.
#pragma once

#include "backends/headless/headless_audio.h"
#include "backends/headless/headless_board.h"
#include "backends/headless/headless_canvas.h"
#include "backends/headless/headless_display.h"
#include "backends/headless/headless_services.h"
#include "backends/headless/seeded_random_source.h"
#include "diagnostics/board_relay.h"
#include "diagnostics/call_log.h"
#include "diagnostics/recording_platform.h"
#include "diagnostics/standard_error_log.h"
#include "platform/platform.h"

namespace zintra {

class HeadlessPlatform {
 public:
  // With a board, the game services and analytics are a board server's, as in the browser.
  HeadlessPlatform(const AssetManifest& assets, Storage& storage, PlatformKind kind,
                   std::uint64_t seed, bool board = false)
      : random(seed),
        relay_(board_, storage, random),
        recorded_(assembled(kind, storage, board), assets, log) {}

  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  // What the game is given: the facilities below, each call recorded in log.
  [[nodiscard]] Platform& platform() { return recorded_.platform(); }

  CallLog log;
  HeadlessCanvas canvas;
  HeadlessAudio audio;
  HeadlessDisplay display;
  HeadlessServices services;
  SeededRandomSource random;
  StandardErrorLog problems;

 private:
  [[nodiscard]] Platform assembled(PlatformKind kind, Storage& storage, bool board) {
    const Platform plain =
        assemble_platform({kind, canvas, audio, display, storage, random, problems}, services);
    return board ? relay_.serving(plain) : plain;
  }

  HeadlessBoard board_{log};
  BoardRelay relay_;
  RecordingPlatform recorded_;
};

}  // namespace zintra
