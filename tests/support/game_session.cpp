/*
 * Builds a headless game for tests and turns world positions into screen input. The asset files
 * are loaded once and shared, while saves go to the caller's storage or, without one, to the
 * session's own.
 */
#include "tests/support/game_session.h"

#include <cstdlib>
#include <iostream>

namespace zintra::test {
namespace {

SessionOptions session_options(const GameOptions& options, Storage& storage) {
  SessionOptions out;
  out.os = options.os;
  out.shares_on_web = options.shares_on_web;
  out.seed = options.seed;
  out.display = options.display;
  out.first = options.first;
  out.storage = &storage;
  return out;
}

}  // namespace

const GameFiles& game_files() {
  static const GameFiles files = [] {
    Result<GameFiles> loaded = load_asset_folder(source_asset_dir());
    if (!loaded) {
      // Without the game files no session can be built, so the whole test program stops here.
      std::cerr << "cannot load the game files: " << loaded.error() << '\n';
      std::abort();
    }
    return std::move(loaded).value();
  }();
  return files;
}

// The header declares own_storage before session, so it exists when its address goes into the
// options; the two references bind last, to objects reached through session.
GameSession::GameSession(const GameOptions& options, MemoryStorage* storage)
    : session(options.files ? *options.files : game_files(),
              session_options(options, storage ? *storage : own_storage)),
      game_state(session.game().game_state()),
      launch_point(session.game().launch_point()) {}

void GameSession::press_world(double x, double y) {
  const Point at = session.screen_position(Point{x, y});
  session.press(at.x, at.y);
}

void GameSession::release_world(double x, double y) {
  const Point at = session.screen_position(Point{x, y});
  session.release(at.x, at.y);
}

void GameSession::tap_world(double x, double y) {
  const Point at = session.screen_position(Point{x, y});
  session.tap(at.x, at.y);
}

std::vector<nlohmann::json> GameSession::take_calls(std::string_view name) {
  std::vector<nlohmann::json> found;
  // Taking the calls empties the log, so calls with other names are gone afterwards.
  for (nlohmann::json& call : take_calls()) {
    if (call["call"] == name) found.push_back(std::move(call));
  }
  return found;
}

}  // namespace zintra::test
