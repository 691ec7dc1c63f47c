#include "screens/focus_targets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "foundation/entity_extent.h"
#include "platform/view_mapping.h"
#include "screens/zintra_game.h"

namespace zintra {
namespace {

struct ButtonKind {
  std::string_view kind;
  bool first;
  bool goes_back;
};

constexpr std::array<ButtonKind, 10> button_kinds{{
    {"play", true, false},
    {"settings", false, false},
    {"sound", false, false},
    {"back", false, true},
    {"leaderboard", false, false},
    {"rate_game", false, false},
    {"retry", true, false},
    {"back_gameover", false, true},
    {"fb", false, false},
    {"twitter", false, false},
}};

const ButtonKind* button_kind(std::string_view kind) {
  const auto found = std::find_if(button_kinds.begin(), button_kinds.end(),
                                  [&](const ButtonKind& button) { return button.kind == kind; });
  return found == button_kinds.end() ? nullptr : &*found;
}

// Faded in and wholly in view: a button still fading, or sliding in or out with the settings
// panel, is not one a player would aim at.
bool pressable(const Entity& entity, const Bounds& extent, const View& view) {
  return entity.alpha >= 1 && extent.left >= view.left && extent.top >= view.top &&
         extent.right <= view.left + view.width && extent.bottom <= view.top + view.height;
}

// By rows, a button joining the row above when its centre is within half a button of the last
// one's, then left to right.
std::vector<FocusTarget> in_reading_order(std::vector<FocusTarget> targets) {
  std::sort(targets.begin(), targets.end(),
            [](const FocusTarget& a, const FocusTarget& b) { return a.centre().y < b.centre().y; });
  std::vector<int> rows(targets.size(), 0);
  for (std::size_t i = 1; i < targets.size(); ++i) {
    const FocusTarget& above = targets[i - 1];
    const FocusTarget& here = targets[i];
    const double reach = std::min(above.bottom - above.top, here.bottom - here.top) / 2;
    rows[i] = rows[i - 1] + (here.centre().y - above.centre().y > reach ? 1 : 0);
  }
  std::vector<std::size_t> order(targets.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (rows[a] != rows[b]) return rows[a] < rows[b];
    return targets[a].centre().x < targets[b].centre().x;
  });
  std::vector<FocusTarget> sorted;
  sorted.reserve(targets.size());
  for (const std::size_t i : order)
    sorted.push_back(targets[i]);
  return sorted;
}

}  // namespace

std::vector<FocusTarget> focus_targets(ZintraGame& game) {
  Context& context = game.runtime().context();
  const Scene& scene = context.scene;
  const ViewMapping mapping(scene.view);
  std::vector<FocusTarget> targets;
  for (std::size_t i = 0; i < scene.size(); ++i) {
    const Entity& entity = scene.at(i);
    const ButtonKind* button = button_kind(entity.kind());
    if (button == nullptr) continue;
    const Bounds extent = extent_of(entity, context.assets);
    if (!pressable(entity, extent, scene.view)) continue;
    // The press lands on the middle of the image, so that is where the button must answer.
    if (!context.collision.contains(
            entity, Point{(extent.left + extent.right) / 2, (extent.top + extent.bottom) / 2})) {
      continue;
    }
    const Point top_left = mapping.to_port(Point{extent.left, extent.top});
    const Point bottom_right = mapping.to_port(Point{extent.right, extent.bottom});
    targets.push_back(FocusTarget{button->kind, top_left.x, top_left.y, bottom_right.x,
                                  bottom_right.y, button->first, button->goes_back});
  }
  return in_reading_order(std::move(targets));
}

}  // namespace zintra
