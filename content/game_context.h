// What the game's handlers are given: the runtime's context and the one game's own state.
#pragma once

#include "content/game_state.h"
#include "content/launch_point.h"
#include "content/screen_id.h"
#include "foundation/context.h"

namespace zintra {

class SettingsFile;
struct Deployment;

struct GameContext final : Context {
  GameContext(const Context& runtime, GameState& game_state, LaunchPoint& launch_point,
              SettingsFile& settings, const Deployment& deployment)
      : Context(runtime),
        game_state(game_state),
        launch_point(launch_point),
        settings(settings),
        deployment(deployment) {}

  GameState& game_state;
  LaunchPoint& launch_point;
  SettingsFile& settings;
  const Deployment& deployment;

  void go_to(ScreenId screen) { Context::go_to(screen); }
};

// The game's runtime is always given a GameContext (ZintraGame extends the runtime's with it),
// so every context a game handler sees is one.
[[nodiscard]] inline GameContext& game_context(Context& context) {
  return static_cast<GameContext&>(context);
}

}  // namespace zintra
