// Everything the game reaches outside itself, handed over by the back end at start.
#pragma once

#include <concepts>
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

// What a back end owns besides its services, for assemble_platform.
struct PlatformParts {
  PlatformKind kind = PlatformKind::desktop;
  Canvas& canvas;
  Audio& audio;
  Display& display;
  Storage& storage;
  RandomSource& random;
  ProblemLog& problems;
};

// One object of a back end answers the game services, analytics and social calls alike.
template <typename Services>
concept AllServices = std::derived_from<Services, GameServices> &&
    std::derived_from<Services, Analytics> && std::derived_from<Services, Social>;

// The one way every back end (desktop, browser, headless, the tests') makes the game's platform;
// what differs by back end it sets on the result.
template <AllServices Services>
[[nodiscard]] Platform assemble_platform(const PlatformParts& parts, Services& services) {
  return Platform{.kind = parts.kind,
                  .canvas = parts.canvas,
                  .audio = parts.audio,
                  .display = parts.display,
                  .storage = parts.storage,
                  .services = services,
                  .analytics = services,
                  .social = services,
                  .random = parts.random,
                  .problems = parts.problems};
}

}  // namespace zintra
