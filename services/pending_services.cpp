// Placeholders until the services land.
#include "services/deployment.h"
#include "services/game_services_calls.h"
#include "services/sharing.h"

namespace zintra {

// Whatever the text holds, the caller gets a default Deployment, so nothing in the settings file
// takes effect through this function.
DeploymentResult parse_deployment(std::string_view /*text*/) {
  return {Deployment{}, {}};
}
// Both flags stay as the caller set them, so they show no sign-in attempt.
void services_sign_in(Context&, double&, double&) {}
void leaderboard_action(Context&) {}
void score_posting(Context&, double&, double&) {}
void start_analytics(Context&) {}
void send_highscore_event(Context&, double) {}
void start_facebook(Context&) {}
void facebook_share(Context&) {}
void twitter_share(Context&) {}
void rating_prompt(Context&) {}

}  // namespace zintra
