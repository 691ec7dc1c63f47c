/*
 * Builds one JSON object from the game's present state: the focus targets become buttons, and
 * during a run the field is added as one more. WebGame asks for it after each frame and compares
 * its text with the last one sent, so any value here that flickers from frame to frame would send
 * the whole mirror again.
 */
#include "backends/web/page_mirror.h"

#include <cmath>

#include "game/zintra_game.h"
#include "platform/view_mapping.h"
#include "screens/focus_targets.h"
#include "screens/spoken_screen.h"

namespace zintra {
namespace {

// Whole display pixels: a box that moves by less is the same box, and the page hears of it once.
double pixel(double value) {
  // Halves round away from zero, so 9.6 and 10.4 both give 10 while 10.5 gives 11.
  return std::round(value);
}

nlohmann::json box(double left, double top, double right, double bottom) {
  return {{"left", pixel(left)},
          {"top", pixel(top)},
          {"right", pixel(right)},
          {"bottom", pixel(bottom)}};
}

nlohmann::json button(const FocusTarget& target) {
  nlohmann::json out = box(target.left, target.top, target.right, target.bottom);
  out["key"] = target.kind;
  out["name"] = target.name;
  out["first"] = target.first;
  out["back"] = target.goes_back;
  out["disabled"] = target.waiting;
  // The key is left out, not set to false, for a button that has no on or off state.
  if (target.on) out["pressed"] = *target.on;
  return out;
}

// The whole view: a press anywhere on it launches the spark.
nlohmann::json launch(GameContext& context) {
  const View& view = context.scene.view;
  const ViewMapping mapping(view);
  // The view's corners are world points, so they go through the mapping before they can serve as a
  // box; a focus target's box is used as it comes.
  const Point top_left = mapping.to_port(Point{view.left, view.top});
  const Point bottom_right = mapping.to_port(Point{view.left + view.width, view.top + view.height});
  nlohmann::json out = box(top_left.x, top_left.y, bottom_right.x, bottom_right.y);
  out["key"] = "launch";
  out["name"] = "Launch";
  out["description"] = spoken_run(context.game_state);
  out["first"] = true;
  out["back"] = false;
  out["disabled"] = false;
  // Only this button carries the key, which lets the page tell the field from the rest.
  out["field"] = true;
  return out;
}

}  // namespace

nlohmann::json page_mirror(ZintraGame& game) {
  GameContext& context = game.context();
  nlohmann::json buttons = nlohmann::json::array();
  for (const FocusTarget& target : focus_targets(context))
    buttons.push_back(button(target));
  // Added after the focus targets, so the field comes last in the list.
  if (game.screen() == ScreenId::game) buttons.push_back(launch(context));
  return {{"screen", name_of(game.screen())},
          {"words", spoken_screen(context, game.screen())},
          {"points", game.game_state().points},
          {"buttons", std::move(buttons)}};
}

}  // namespace zintra
