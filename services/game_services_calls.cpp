#include "services/game_services_calls.h"

#include <string_view>

#include "content/game_context.h"
#include "content/game_state.h"
#include "services/deployment.h"
#include "services/whole_score.h"

namespace zintra {
namespace {

constexpr double posting_interval = 60;

// Counts the board's timer and posts once it is due and the player is signed in. The status is
// asked only once the timer is due, so a signed-out player costs no query per frame before that.
void post_when_due(GameContext& context, double& timer, std::string_view leaderboard) {
  timer += context.game_state.delta;
  if (timer >= posting_interval && context.platform.services.signed_in()) {
    timer = 0;
    context.platform.services.post_score(leaderboard,
                                         whole_score(context.game_state.best_score_social));
  }
}

// The branch a game-services call site takes. The browser with a board server signs in and posts
// as iOS does: once a launch whatever the status, and about once a second on the game-over screen.
PlatformKind services_branch(const GameContext& context) {
  if (context.os() == PlatformKind::desktop && context.platform.board_services)
    return PlatformKind::ios;
  return context.os();
}

std::string_view ios_leaderboard(const GameContext& context) {
  const Deployment& deployment = context.deployment;
  return context.platform.board_services ? deployment.leaderboard_server
                                         : deployment.leaderboard_id_ios;
}

}  // namespace

void services_sign_in(GameContext& context, double& android_social_called,
                      double& ios_social_called) {
  GameServices& services = context.platform.services;
  switch (services_branch(context)) {
    case PlatformKind::android:
      // Already signed in: the flag stays 0 and the status is asked again next frame.
      if (android_social_called == 0 && !services.signed_in()) {
        services.sign_in();
        android_social_called = 1;
      }
      break;
    case PlatformKind::ios:
      if (ios_social_called == 0) {
        services.sign_in();
        ios_social_called = 1;
      }
      break;
    case PlatformKind::desktop:
      break;
  }
}

void leaderboard_action(GameContext& context) {
  GameServices& services = context.platform.services;
  if (services.signed_in()) {
    services.show_leaderboards();
  } else {
    services.sign_in();
  }
}

void score_posting(GameContext& context, double& android_hs_timer, double& ios_hs_timer) {
  switch (services_branch(context)) {
    case PlatformKind::android:
      post_when_due(context, android_hs_timer, context.deployment.leaderboard_id_android);
      break;
    case PlatformKind::ios:
      post_when_due(context, ios_hs_timer, ios_leaderboard(context));
      break;
    case PlatformKind::desktop:
      break;
  }
}

void start_analytics(GameContext& context) {
  const Deployment& deployment = context.deployment;
  context.platform.analytics.start(context.os() == PlatformKind::android
                                       ? deployment.analytics_key_android
                                       : deployment.analytics_key_ios);
}

void send_highscore_event(GameContext& context, double points) {
  context.platform.analytics.event("Highscore", points);
}

}  // namespace zintra
