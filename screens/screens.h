// What builds each screen: its entities, and its own start routine where it has one, declared
// from the screen list (content/screen_id.h).
#pragma once

#include "content/game_context.h"
#include "foundation/runtime.h"

namespace zintra {

#define ZINTRA_SCREEN_START_no_start(name)
#define ZINTRA_SCREEN_START_own_start(name) void start_##name(GameContext& context);
#define ZINTRA_DECLARE_SCREEN(name, start) \
  void place_##name(GameContext& context); \
  ZINTRA_SCREEN_START_##start(name)

ZINTRA_SCREENS(ZINTRA_DECLARE_SCREEN)

#undef ZINTRA_DECLARE_SCREEN
#undef ZINTRA_SCREEN_START_own_start
#undef ZINTRA_SCREEN_START_no_start

[[nodiscard]] const ScreenDefinition& screen_definition(ScreenId screen);

}  // namespace zintra
