// The headless back end: every facility the game reaches, recording instead of acting. Tests
// and the zintra-headless tool run the real game on it.
#pragma once

#include "backends/headless/headless_audio.h"
#include "backends/headless/headless_canvas.h"
#include "backends/headless/headless_display.h"
#include "backends/headless/headless_services.h"
#include "backends/headless/seeded_random_source.h"
#include "diagnostics/call_log.h"
#include "diagnostics/recording_platform.h"
#include "platform/platform.h"

namespace zintra {

class HeadlessPlatform {
 public:
  HeadlessPlatform(const AssetManifest& assets, Storage& storage, PlatformKind kind,
                   std::uint64_t seed)
      : random(seed),
        recorded_({kind, canvas, audio, display, storage, services, services, services, random},
                  assets, log) {}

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

 private:
  RecordingPlatform recorded_;
};

}  // namespace zintra
