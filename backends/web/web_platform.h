// The browser back end: every facility the game reaches, on the page that hosts it, with the
// calls recorded for the page's state once it has asked for it.
#pragma once

#include "backends/web/crypto_random_source.h"
#include "backends/web/local_storage.h"
#include "backends/web/page_board_link.h"
#include "backends/web/page_bridge.h"
#include "backends/web/web_audio.h"
#include "backends/web/web_canvas.h"
#include "backends/web/web_display.h"
#include "backends/web/web_services.h"
#include "diagnostics/board_relay.h"
#include "diagnostics/call_log.h"
#include "diagnostics/recording_platform.h"
#include "diagnostics/standard_error_log.h"
#include "platform/platform.h"

namespace zintra {

class WebPlatform {
 public:
  // With a board, the game services and analytics are the board server's.
  WebPlatform(const AssetManifest& assets, bool board)
      : canvas(assets),
        audio(assets),
        storage("zintra/"),
        relay_(board_, storage, random),
        recorded_(assembled(board), assets, calls) {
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
  // Emscripten writes standard error to the page's console.
  StandardErrorLog problems;

 private:
  [[nodiscard]] Platform assembled(bool board) {
    const Platform plain = assemble_platform(
        {PlatformKind::desktop, canvas, audio, display, storage, random, problems}, services);
    return board ? relay_.serving(plain) : plain;
  }

  PageBoardLink board_;
  BoardRelay relay_;
  RecordingPlatform recorded_;
};

}  // namespace zintra
