// Shorthands for the outside-services tests: the game's own deployment settings, a game-over
// visit after a run, and the calls the game made to game services, analytics and social.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/game_state.h"
#include "tests/support/game_session.h"

namespace zintra::test {

[[nodiscard]] inline const Deployment& shipped_deployment() {
  return game_files().deployment;
}

// The calls to game services, analytics and social among these, in order.
[[nodiscard]] inline std::vector<nlohmann::json> service_calls(std::vector<nlohmann::json> calls) {
  constexpr std::string_view prefixes[] = {"services_", "analytics_", "facebook_",
                                           "open_url",  "web_share",  "rating_prompt"};
  std::vector<nlohmann::json> found;
  for (nlohmann::json& call : calls) {
    const std::string name = call["call"];
    for (const std::string_view prefix : prefixes) {
      if (name.rfind(prefix, 0) == 0) {
        found.push_back(std::move(call));
        break;
      }
    }
  }
  return found;
}

// The service calls the game made since the last take.
[[nodiscard]] inline std::vector<nlohmann::json> service_calls(GameSession& game) {
  return service_calls(game.take_calls());
}

[[nodiscard]] inline std::vector<std::string> names_of(const std::vector<nlohmann::json>& calls) {
  std::vector<std::string> names;
  for (const nlohmann::json& call : calls)
    names.push_back(call["call"]);
  return names;
}

// The settings file holding this best score.
[[nodiscard]] inline MemoryStorage saves_holding(std::string_view best_score) {
  MemoryStorage storage;
  storage.files["saves.ini"] = "[saves]\nbest_score = " + std::string(best_score) + "\n";
  return storage;
}

// The game-over screen right after a run of `points`, the best having been `best_score` when
// the run began.
struct GameOverVisit {
  GameOverVisit(GameOptions options, double points, double best_score, MemoryStorage saves = {})
      : storage(std::move(saves)), game(on_gameover(options), &storage) {
    game.game_state.points = points;
    game.game_state.best_score = best_score;
  }
  GameOverVisit(PlatformKind os, double points, double best_score, MemoryStorage saves = {})
      : GameOverVisit(GameOptions{.os = os}, points, best_score, std::move(saves)) {}

  static GameOptions on_gameover(GameOptions options) {
    options.first = ScreenId::gameover;
    return options;
  }

  [[nodiscard]] HeadlessServices& services() { return game.session.device().services; }

  MemoryStorage storage;  // before the game, which opens it
  GameSession game;
};

}  // namespace zintra::test
