// The game-over screen: the finished run's score, retry, home and the two shares. Everything
// shows and answers from the first frame.
#include <array>

#include "content/game_context.h"
#include "content/launch_point.h"
#include "screens/button.h"
#include "screens/highscore.h"
#include "screens/screens.h"
#include "screens/view_entity.h"
#include "services/sharing.h"

namespace zintra {
namespace {

// The next run's first flight must not draw a bolt from this run's last circuit.
void forget_launch_point(GameContext& context) {
  context.launch_point.clear();
}

void retry(GameContext& context) {
  context.go_to(ScreenId::game);
}

void go_home(GameContext& context) {
  context.go_to(ScreenId::start_menu);
}

constexpr Anchor bottom_corner(Edge side, double inset) {
  return Anchor{side, inset, Edge::bottom, 75};
}

// In creation order: each row its name and spoken name; look and place; answer; action.
// clang-format off
constexpr std::array buttons{
    // Under the score, in the middle of the world; it never moves.
    ButtonRow{.name = "retry", .spoken = "Retry", .focus = FocusRole::first,
              .sprite = Sprite::retry, .x = 360, .y = 790,
              .bounce = Bounce{}, .wait = Wait{20, "retry_start", "retry_timer"},
              .sound = Sound::retry, .action = retry, .also = forget_launch_point},
    ButtonRow{.name = "back_gameover", .spoken = "Home", .focus = FocusRole::goes_back,
              .sprite = Sprite::back_gameover, .anchor = bottom_corner(Edge::left, 75),
              .bounce = Bounce{}, .wait = Wait{20, "back_start", "back_timer"},
              .sound = Sound::btn_click, .action = go_home, .also = forget_launch_point},
    ButtonRow{.name = "fb", .spoken = "Share on Facebook",
              .sprite = Sprite::fb, .anchor = bottom_corner(Edge::right, 250),
              .bounce = Bounce{}, .wait = Wait{20, "fb_start", "fb_timer"},
              .sound = Sound::btn_click, .action = facebook_share},
    ButtonRow{.name = "twitter", .spoken = "Share on Twitter",
              .sprite = Sprite::twitter, .anchor = bottom_corner(Edge::right, 75),
              .bounce = Bounce{}, .wait = Wait{20, "twit_start", "twit_timer"},
              .sound = Sound::btn_click, .action = twitter_share},
};
// clang-format on

}  // namespace

void place_gameover(GameContext& context) {
  // First, so everything placed after it sees the view the display is given.
  context.create<ViewEntity>(0, 0);
  context.create<Highscore>(0, 0);
  place_buttons(context, buttons);
}

}  // namespace zintra
