#include "screens/zintra_game.h"

#include "game/game_state.h"
#include "game/launch_point.h"
#include "screens/screens.h"

namespace zintra {
namespace {

// The record and the launch point live for the process; a new game starts them afresh.
Platform& fresh_process_state(Platform& platform) {
  game_state = GameState{};
  launch_point.clear();
  return platform;
}

}  // namespace

ZintraGame::ZintraGame(Platform& platform, const AssetManifest& assets,
                       const Deployment& deployment, ScreenId first)
    : settings_(fresh_process_state(platform).storage),
      runtime_(platform, assets, settings_, deployment, screen_definition, first) {}

}  // namespace zintra
