// The browser back end: every facility the game reaches, on the page that hosts it.
#pragma once

#include "platform/platform.h"
#include "diagnostics/call_recorder.h"
#include "backends/web/crypto_random_source.h"
#include "backends/web/local_storage.h"
#include "backends/web/web_audio.h"
#include "backends/web/web_canvas.h"
#include "backends/web/web_display.h"
#include "backends/web/web_services.h"

namespace zintra {

class WebPlatform {
 public:
  explicit WebPlatform(const AssetManifest& assets)
      : canvas(assets),
        audio(assets, calls),
        display(calls),
        storage("zintra/"),
        services(calls),
        platform_{PlatformKind::desktop,
                  canvas,
                  audio,
                  display,
                  storage,
                  services,
                  services,
                  services,
                  random} {}

  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  [[nodiscard]] Platform& platform() { return platform_; }

  CallRecorder calls;
  WebCanvas canvas;
  WebAudio audio;
  WebDisplay display;
  LocalStorage storage;
  WebServices services;
  CryptoRandomSource random;

 private:
  Platform platform_;
};

}  // namespace zintra
