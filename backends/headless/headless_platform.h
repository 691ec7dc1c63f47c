// The headless back end: every facility the game reaches, recording instead of acting. Tests
// and the zintra-headless tool run the real game on it.
#pragma once

#include "backends/headless/headless_audio.h"
#include "backends/headless/headless_canvas.h"
#include "backends/headless/headless_display.h"
#include "backends/headless/headless_services.h"
#include "backends/headless/seeded_random_source.h"
#include "platform/platform.h"

namespace zintra {

class HeadlessPlatform {
 public:
  HeadlessPlatform(const AssetManifest& assets, Storage& storage, PlatformKind kind,
                   std::uint64_t seed)
      : audio(assets, log), display(log), services(log), random(seed), platform_{kind,     canvas,
                                                                                 audio,    display,
                                                                                 storage,  services,
                                                                                 services, services,
                                                                                 random} {}

  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  [[nodiscard]] Platform& platform() { return platform_; }

  CallLog log;
  HeadlessCanvas canvas;
  HeadlessAudio audio;
  HeadlessDisplay display;
  HeadlessServices services;
  SeededRandomSource random;

 private:
  Platform platform_;
};

}  // namespace zintra
