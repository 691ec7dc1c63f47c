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
        recorded_(board ? with_board(kind) : plain(kind, storage), assets, log) {}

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
  [[nodiscard]] Platform plain(PlatformKind kind, Storage& storage) {
    return {kind, canvas, audio, display, storage, services, services, services, random, problems};
  }
  [[nodiscard]] Platform with_board(PlatformKind kind) {
    Platform out{kind,   canvas, audio,    display,         relay_.storage(),
                 relay_, relay_, services, relay_.random(), problems};
    out.board_services = true;
    return out;
  }

  HeadlessBoard board_{log};
  BoardRelay relay_;
  RecordingPlatform recorded_;
};

}  // namespace zintra
