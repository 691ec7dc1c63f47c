// When the game talks to the leaderboard services and analytics; the branch by platform is
// taken here, at the call sites.
#pragma once

namespace zintra {

struct GameContext;

// The splash's sign-in step; the two flags belong to the splash and start at 0.
void services_sign_in(GameContext& context, double& android_social_called,
                      double& ios_social_called);
// The start menu's leaderboard button.
void leaderboard_action(GameContext& context);
// The game-over board's step: posts the stored best about once a second while signed in.
void score_posting(GameContext& context, double& android_hs_timer, double& ios_hs_timer);
// Starts analytics with the platform's key; once per launch, before any event.
void start_analytics(GameContext& context);
// A run that set a new best, sent once per game-over visit.
void send_highscore_event(GameContext& context, double points);

}  // namespace zintra
