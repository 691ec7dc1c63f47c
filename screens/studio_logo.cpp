#include "screens/studio_logo.h"

#include "content/asset_names.h"
#include "content/game_context.h"
#include "content/game_state.h"
#include "services/game_services_calls.h"

namespace zintra {
namespace {

constexpr double rest_x = 360;
constexpr double exit_x = -640;

}  // namespace

void StudioLogo::create(GameContext& context) {
  sprite = Sprite::studio_logo;
  logo_move = context.tweens.create(id());
  logo_timer = 0;
  android_social_called = 0;
  ios_social_called = 0;
  context.tweens.play(logo_move, TweenProperty::x, x, rest_x, 0.5, Ease::EaseOutBack2);
}

void StudioLogo::step(GameContext& context) {
  logo_timer += context.game_state.delta;
  if (logo_timer >= 240) {
    set_alarm(sign_in_alarm, 1);
    // Restarted from where the logo stands in every frame: each frame covers the curve's first
    // step of what is left, so the logo eases out without overshooting.
    context.tweens.play(logo_move, TweenProperty::x, x, exit_x, 0.5, Ease::EaseOutBack2);
  }
  if (logo_timer >= 300) context.go_to(ScreenId::start_menu);
}

void StudioLogo::alarm(GameContext& context, int index) {
  if (index == sign_in_alarm) services_sign_in(context, android_social_called, ios_social_called);
}

void StudioLogo::draw(GameContext& context) {
  context.painter.self(*this);
}

void StudioLogo::fields(std::vector<Field>& out) const {
  out.push_back({"logo_timer", logo_timer});
  out.push_back({"android_social_called", android_social_called});
  out.push_back({"ios_social_called", ios_social_called});
}

}  // namespace zintra
