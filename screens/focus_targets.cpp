#include "screens/focus_targets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "content/game_state.h"
#include "screens/back.h"
#include "screens/back_gameover.h"
#include "screens/button.h"
#include "screens/enabled_buttons.h"
#include "screens/fb.h"
#include "screens/leaderboard.h"
#include "screens/play_button.h"
#include "screens/rate_game.h"
#include "screens/retry.h"
#include "screens/settings.h"
#include "screens/sound_entity.h"
#include "screens/twitter.h"

namespace zintra {
namespace {

// What a screen reader calls each button, where a screen starts the focus, what going back
// presses, and how to tell that a button is busy with a press or is a toggle that is on.
struct ButtonKind {
  std::string_view kind;
  std::string_view name;
  bool first;
  bool goes_back;
  bool (*waiting)(const Entity&);
  std::optional<bool> (*pressed)(const GameState&);
};

template <typename Kind>
bool waits(const Entity& entity) {
  const auto* button = dynamic_cast<const Kind*>(&entity);
  return button != nullptr && button->button.start == 1;
}

std::optional<bool> no_state(const GameState& /*state*/) {
  return std::nullopt;
}

std::optional<bool> sound_on(const GameState& state) {
  return state.sound_ok == 1;
}

constexpr std::array<ButtonKind, 10> button_kinds{{
    {"play", "Play", true, false, waits<PlayButton>, no_state},
    {"settings", "Settings", false, false, waits<Settings>, no_state},
    {"sound", "Sound", false, false, waits<SoundEntity>, sound_on},
    {"back", "Back", false, true, waits<Back>, no_state},
    {"leaderboard", "Leaderboard", false, false, waits<Leaderboard>, no_state},
    {"rate_game", "Rate the game", false, false, waits<RateGame>, no_state},
    {"retry", "Retry", true, false, waits<Retry>, no_state},
    {"back_gameover", "Home", false, true, waits<BackGameover>, no_state},
    {"fb", "Share on Facebook", false, false, waits<Fb>, no_state},
    {"twitter", "Share on Twitter", false, false, waits<Twitter>, no_state},
}};

const ButtonKind* button_kind(std::string_view kind) {
  const auto found = std::find_if(button_kinds.begin(), button_kinds.end(),
                                  [&](const ButtonKind& button) { return button.kind == kind; });
  return found == button_kinds.end() ? nullptr : &*found;
}

// By rows, a button joining the row above when its centre is within half a button of the last
// one's, then left to right.
std::vector<FocusTarget> in_reading_order(std::vector<FocusTarget> targets) {
  std::sort(targets.begin(), targets.end(),
            [](const FocusTarget& a, const FocusTarget& b) { return a.centre.y < b.centre.y; });
  std::vector<int> rows(targets.size(), 0);
  for (std::size_t i = 1; i < targets.size(); ++i) {
    const FocusTarget& above = targets[i - 1];
    const FocusTarget& here = targets[i];
    const double reach = std::min(above.bottom - above.top, here.bottom - here.top) / 2;
    rows[i] = rows[i - 1] + (here.centre.y - above.centre.y > reach ? 1 : 0);
  }
  std::vector<std::size_t> order(targets.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (rows[a] != rows[b]) return rows[a] < rows[b];
    return targets[a].centre.x < targets[b].centre.x;
  });
  std::vector<FocusTarget> sorted;
  sorted.reserve(targets.size());
  for (const std::size_t i : order)
    sorted.push_back(targets[i]);
  return sorted;
}

}  // namespace

std::vector<FocusTarget> focus_targets(GameContext& context) {
  std::vector<FocusTarget> targets;
  for (const ButtonArea& button : enabled_buttons(context)) {
    FocusTarget target;
    target.kind = button.kind;
    target.left = button.area.left;
    target.top = button.area.top;
    target.right = button.area.right;
    target.bottom = button.area.bottom;
    target.centre = button.centre;
    const Entity* entity = context.scene.find(button.id);
    if (const ButtonKind* known = button_kind(button.kind); known != nullptr && entity) {
      target.first = known->first;
      target.goes_back = known->goes_back;
      target.name = known->name;
      target.pressed = known->pressed(context.game_state);
      target.waiting = !Button::shown(*entity) || known->waiting(*entity);
    }
    targets.push_back(target);
  }
  return in_reading_order(std::move(targets));
}

}  // namespace zintra
