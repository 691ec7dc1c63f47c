#include "screens/focus_targets.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/game_context.h"
#include "screens/button.h"
#include "screens/enabled_buttons.h"

namespace zintra {
namespace {

// By rows, a button joining the row above when its centre is within half a button of the last
// one's, then left to right.
std::vector<FocusTarget> in_reading_order(std::vector<FocusTarget> targets) {
  std::sort(targets.begin(), targets.end(),
            [](const FocusTarget& a, const FocusTarget& b) { return a.centre.y < b.centre.y; });
  std::vector<int> rows(targets.size(), 0);
  // Each target is compared with its neighbour, not with the row's first: at height 100, centres
  // at 100, 140 and 180 all share row 0.
  for (std::size_t i = 1; i < targets.size(); ++i) {
    const FocusTarget& above = targets[i - 1];
    const FocusTarget& here = targets[i];
    // The smaller button decides: heights 100 and 60 give a reach of 30, and a step of exactly 30
    // stays in the row.
    const double reach = std::min(above.bottom - above.top, here.bottom - here.top) / 2;
    rows[i] = rows[i - 1] + (here.centre.y - above.centre.y > reach ? 1 : 0);
  }
  std::vector<std::size_t> order(targets.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  // Sorts indices because rows matches the positions in targets; moving the targets themselves
  // would break that match.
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

// Not ready yet, though a press may already reach it: fading in, or busy with a press.
bool waiting(GameContext& context, EntityId id) {
  const auto* button = dynamic_cast<const Button*>(context.scene.find(id));
  return button != nullptr && (button->alpha < 1 || button->start == 1);
}

}  // namespace

std::vector<FocusTarget> focus_targets(GameContext& context) {
  std::vector<FocusTarget> targets;
  for (const ButtonArea& button : enabled_buttons(context)) {
    const ButtonRow& row = *button.row;
    targets.push_back(FocusTarget{button.kind, button.area.left, button.area.top, button.area.right,
                                  button.area.bottom, button.centre, row.focus == FocusRole::first,
                                  row.focus == FocusRole::goes_back, row.spoken.text,
                                  row.on != nullptr ? row.on(context.game_state) : std::nullopt,
                                  waiting(context, button.id)});
  }
  return in_reading_order(std::move(targets));
}

}  // namespace zintra
