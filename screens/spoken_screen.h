// What a screen reader is told of the shown screen: a few words naming it, said again whenever
// they change, and what the play field's one button says of the run.
#pragma once

#include <string>

#include "content/screen_id.h"

namespace zintra {

struct GameContext;
struct GameState;

// "Loading", the studio's name, "Start menu" or "Settings, open", "Playing", and at game over
// the banner the screen draws ("NEW HIGHSCORE!" or the verdict word), then the points.
[[nodiscard]] std::string spoken_screen(GameContext& context, ScreenId screen);

// The points so far and the colour of the circuit the spark sits on, once it has one.
[[nodiscard]] std::string spoken_run(const GameState& state);

// "1 point", "12 points".
[[nodiscard]] std::string spoken_points(double points);

}  // namespace zintra
