// Everything the game reaches outside itself, handed over by the back end at start.
#pragma once

#include <optional>

#include "platform/analytics.h"
#include "platform/audio.h"
#include "platform/canvas.h"
#include "platform/display.h"
#include "platform/game_services.h"
#include "platform/problem_log.h"
#include "platform/random_source.h"
#include "platform/social.h"
#include "platform/storage.h"
#include "platform/types.h"

namespace zintra {

struct Platform {
  PlatformKind kind = PlatformKind::desktop;
  Canvas& canvas;
  Audio& audio;
  Display& display;
  Storage& storage;
  GameServices& services;
  Analytics& analytics;
  Social& social;
  RandomSource& random;
  ProblemLog& problems;
  // The browser: every other platform for services and analytics, but the share buttons reach
  // the sites' web share pages (Social::web_share) as a phone's reach its apps.
  bool shares_on_web = false;
  // The store the rating prompt opens, where the device's own differs from the kind's: a
  // browser on an Android phone takes every other branch but has Google Play.
  std::optional<PlatformKind> store = std::nullopt;
  // The browser with a leaderboard server in its deployment: its game services sign in and
  // post as a phone's do.
  bool board_services = false;
};

}  // namespace zintra
