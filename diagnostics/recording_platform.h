// A back end's platform with every call to audio, display, services, analytics and social
// recorded into a call log before it reaches the back end. Canvas, storage, random numbers
// and the problem log pass untouched: the dump reads them in their own ways.
#pragma once

#include "diagnostics/call_log.h"
#include "diagnostics/recording_analytics.h"
#include "diagnostics/recording_audio.h"
#include "diagnostics/recording_display.h"
#include "diagnostics/recording_game_services.h"
#include "diagnostics/recording_social.h"
#include "platform/platform.h"

namespace zintra {

class RecordingPlatform {
 public:
  RecordingPlatform(const Platform& inner, const AssetManifest& assets, CallLog& log)
      : audio_(inner.audio, assets, log),
        display_(inner.display, log),
        services_(inner.services, log),
        analytics_(inner.analytics, log),
        social_(inner.social, log),
        platform_{inner.kind,
                  inner.canvas,
                  audio_,
                  display_,
                  inner.storage,
                  services_,
                  analytics_,
                  social_,
                  inner.random,
                  inner.problems,
                  inner.shares_on_web,
                  inner.store,
                  inner.board_services} {}

  RecordingPlatform(const RecordingPlatform&) = delete;
  RecordingPlatform& operator=(const RecordingPlatform&) = delete;

  [[nodiscard]] Platform& platform() { return platform_; }

 private:
  RecordingAudio audio_;
  RecordingDisplay display_;
  RecordingGameServices services_;
  RecordingAnalytics analytics_;
  RecordingSocial social_;
  Platform platform_;
};

}  // namespace zintra
