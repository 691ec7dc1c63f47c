// A game on the headless back end for tests: the real game files, in-memory saves, and a few
// shorthands for driving it by world positions and reading what it called.
#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "screens/button.h"
#include "tests/support/memory_storage.h"
#include "tools/headless/headless_session.h"

namespace zintra::test {

// The game's files, loaded once for the whole test program.
[[nodiscard]] const GameFiles& game_files();

struct GameOptions {
  PlatformKind os = PlatformKind::desktop;
  bool shares_on_web = false;
  std::uint64_t seed = 1;
  Size display{576, 1024};
  ScreenId first = ScreenId::game;
};

class GameSession {
 public:
  explicit GameSession(const GameOptions& options = {}, MemoryStorage* storage = nullptr);

  void frames(int count, std::int64_t microseconds = 16667) {
    session.run_frames(count, microseconds);
  }
  // Input at a world position, through the current view.
  void press_world(double x, double y);
  void release_world(double x, double y);
  void tap_world(double x, double y);
  // Release over the entity's position (buttons answer to releases).
  void release_on(const Entity& entity) { release_world(entity.x, entity.y); }

  template <typename Kind>
  [[nodiscard]] Kind* first() {
    return session.scene().first<Kind>();
  }
  // The shown screen's button of this name (its row's, as the dump shows it).
  [[nodiscard]] Button& button(std::string_view name) {
    return *dynamic_cast<Button*>(session.scene().first_of_kind(name));
  }
  template <typename Kind>
  [[nodiscard]] std::vector<Kind*> all() {
    std::vector<Kind*> found;
    session.scene().for_each<Kind>([&](Kind& k) { found.push_back(&k); });
    return found;
  }

  // The platform calls made since the last take, as {"call", "args"} objects.
  [[nodiscard]] std::vector<nlohmann::json> take_calls() { return session.device().log.take(); }
  // Of those, the ones with this name (the rest are dropped too).
  [[nodiscard]] std::vector<nlohmann::json> take_calls(std::string_view name);

  MemoryStorage own_storage;
  HeadlessSession session;
  // The game's own record and launch point, as its entities see them.
  GameState& game_state;
  LaunchPoint& launch_point;
};

}  // namespace zintra::test
