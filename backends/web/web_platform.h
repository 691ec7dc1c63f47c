// The browser back end: every facility the game reaches, on the page that hosts it, with the
// calls recorded for the page's state once it has asked for it.
#pragma once

#include "backends/web/crypto_random_source.h"
#include "backends/web/local_storage.h"
#include "backends/web/page_bridge.h"
#include "backends/web/web_audio.h"
#include "backends/web/web_canvas.h"
#include "backends/web/web_display.h"
#include "backends/web/web_services.h"
#include "diagnostics/call_log.h"
#include "diagnostics/recording_platform.h"
#include "platform/platform.h"

namespace zintra {

class WebPlatform {
 public:
  explicit WebPlatform(const AssetManifest& assets)
      : canvas(assets),
        audio(assets),
        storage("zintra/"),
        recorded_({PlatformKind::desktop, canvas, audio, display, storage, services, services,
                   services, random},
                  assets, calls) {
    // The browser shares as a phone does, through the sites' web pages.
    recorded_.platform().shares_on_web = true;
    // The store is the device's own: Google Play on an Android phone.
    if (page_is_android()) recorded_.platform().store = PlatformKind::android;
  }

  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  [[nodiscard]] Platform& platform() { return recorded_.platform(); }

  CallLog calls = CallLog::for_page();
  WebCanvas canvas;
  WebAudio audio;
  WebDisplay display;
  LocalStorage storage;
  WebServices services;
  CryptoRandomSource random;

 private:
  RecordingPlatform recorded_;
};

}  // namespace zintra
