#include "game/zintra_game.h"

#include "screens/screens.h"

namespace zintra {

ZintraGame::ZintraGame(Platform& platform, const AssetManifest& assets,
                       const Deployment& deployment, ScreenId first)
    : deployment_(deployment),
      settings_(platform.storage, platform.problems),
      runtime_(platform, assets, *this) {
  runtime_.start(static_cast<ScreenIndex>(first));
}

std::unique_ptr<Context> ZintraGame::extend(const Context& runtime) {
  return std::make_unique<GameContext>(runtime, game_state_, launch_point_, settings_, deployment_);
}

const ScreenDefinition& ZintraGame::screen(ScreenIndex index) const {
  return screen_definition(static_cast<ScreenId>(index));
}

// The frame clock runs on every screen, so it is the game's, not any one entity's.
void ZintraGame::clock(std::int64_t microseconds) {
  game_state_.delta = 0.00006 * static_cast<double>(microseconds);
}

}  // namespace zintra
