/*
 * Runs the player's game on the page and, on request, a recorded run beside it. open checks the
 * files and announces the assets, start creates the game, and then each frame delivers the queued
 * input and tells the page of changed buttons. A watched run shares the same platform, so its
 * display size and sound are common to both; the caller picks frame or watch_frame, as neither
 * checks for the other. Methods that return a string by reference hand out a member, which the
 * next call may overwrite.
 */
#include "backends/web/web_game.h"

#include <utility>

#include "backends/web/page_bridge.h"
#include "backends/web/page_mirror.h"
#include "content/asset_names.h"
#include "diagnostics/game_content_hash.h"
#include "diagnostics/settings_writes.h"
#include "diagnostics/state_checksum.h"
#include "diagnostics/state_dump.h"

namespace zintra {

Result<std::unique_ptr<WebGame>> WebGame::open(std::string_view manifest_text,
                                               std::string_view deployment_text) {
  // The page fetched both files; it reports a file it could not fetch itself.
  Result<GameFiles> files = load_game_files(GameFileTexts{manifest_text, deployment_text}, "");
  if (!files) return Error{files.error()};
  // The constructor is private, which rules out std::make_unique here.
  std::unique_ptr<WebGame> game(new WebGame(std::move(files).value()));
  game->announce_assets();
  return game;
}

// The files are moved from first, so the hash must read the members, not the parameter. This also
// relies on the manifest and deployment being declared before the platform and the recorder, which
// are built from them.
WebGame::WebGame(GameFiles files)
    : manifest_(std::move(files.manifest)),
      deployment_(std::move(files.deployment)),
      recorder_(ScreenId::loading_screen, game_content_hash(manifest_, deployment_)) {}

// An asset's id is its position in the manifest, the same number the canvas later sends when it
// draws, so the lists must not be reordered afterwards.
void WebGame::announce_assets() const {
  for (std::size_t id = 0; id < manifest_.sprites.size(); ++id) {
    const SpriteInfo& s = manifest_.sprites[id];
    page_add_sprite(static_cast<int>(id), s.file.c_str(), s.width, s.height, s.origin_x,
                    s.origin_y);
  }
  for (std::size_t id = 0; id < manifest_.fonts.size(); ++id)
    page_add_font(static_cast<int>(id), manifest_.fonts[id].file.c_str());
  for (std::size_t id = 0; id < manifest_.sounds.size(); ++id)
    page_add_sound(static_cast<int>(id), manifest_.sounds[id].file.c_str());
}

void WebGame::start() {
  // A second start is ignored; otherwise it would replace the running game.
  if (game_) return;
  if (const std::string& board = deployment_.leaderboard_server; !board.empty())
    page_board_open(board.data(), static_cast<int>(board.size()));
  // The game plays through the recorder's wrapping of the platform, whereas watch passes the bare
  // platform, so a watched run does not go through this recorder.
  game_ =
      std::make_unique<ZintraGame>(recorder_.wrap(platform_.platform()), manifest_, deployment_);
  record_settings_writes(game_->settings(), platform_.calls);
}

void WebGame::frame(std::int64_t microseconds, Size output) {
  // Input queued before the start is not lost: it stays in the queue until the first frame that
  // gets past this line.
  if (!game_) return;
  platform_.display.set_size(output);
  // Swapped out first: the page cannot queue during the frame, but the buffers are reused.
  delivering_.swap(queued_);
  run_tapped_frame(*game_, &recorder_, FrameInput{microseconds, delivering_});
  delivering_.clear();
  tell_page_of_buttons();
}

void WebGame::tell_page_of_buttons() {
  std::string mirror = page_mirror(*game_).dump();
  // The text starts as "null", which no mirror equals, so the first frame always reports.
  if (mirror == focus_) return;
  focus_ = std::move(mirror);
  page_buttons(focus_.data(), static_cast<int>(focus_.size()));
}

const std::string& WebGame::watch(std::string recording, const std::string& run_id) {
  stop_watching();
  // The watched game's sounds take the speakers; the player's own come back when it ends.
  platform_.audio.stop_all();
  auto watch = std::make_unique<RunWatch>(std::move(recording), manifest_, deployment_,
                                          platform_.platform(), run_id);
  // Copied into a member because a failed watch is destroyed on return, while the caller still
  // holds the reference.
  watch_problem_ = watch->problem();
  if (!watch_problem_.empty()) {
    // The new watch has already been given the platform's audio, so anything it started is
    // silenced before it is dropped.
    platform_.audio.stop_all();
    return watch_problem_;
  }
  watch_ = std::move(watch);
  return watch_problem_;
}

bool WebGame::watch_frame(std::int64_t microseconds, Size output) {
  if (!watch_) return false;
  platform_.display.set_size(output);
  (void)watch_->advance(microseconds);
  // Reports whether something was drawn, not whether the run advanced.
  return watch_->drew();
}

const std::string& WebGame::watch_state() {
  if (!watch_) {
    watch_state_ = "null";
    return watch_state_;
  }
  const RunWatch& w = *watch_;
  nlohmann::json state{{"frame", w.frame()},
                       {"first", w.first_frame()},
                       {"last", w.last_frame()},
                       {"gameover", w.gameover_frame()},
                       {"elapsed_ms", w.elapsed_us() / 1000},
                       {"length_ms", w.length_us() / 1000},
                       {"points", watch_->game().game_state().points},
                       {"screen", name_of(watch_->game().screen())},
                       {"speed", w.speed()},
                       {"paused", w.paused()},
                       {"ended", w.ended()},
                       {"problem", w.problem()}};
  // Only at rest: a whole state's checksum is too much for every frame.
  if (w.ended() || w.paused()) {
    // Sent as text because a JavaScript number is exact only up to 2 to the power 53. The key is
    // absent while the run is moving.
    state["checksum"] = std::to_string(state_checksum(watch_->game()).overall);
  }
  watch_state_ = state.dump();
  return watch_state_;
}

void WebGame::stop_watching() {
  // With nothing watched this must return early, or stopping would silence the player's own game.
  if (!watch_) return;
  watch_.reset();
  platform_.audio.stop_all();
}

const std::string& WebGame::recording() {
  // recording_size reads this copy, so it is right only after this call.
  recording_ = recorder_.recording();
  return recording_;
}

const std::string& WebGame::state() {
  if (!game_) {
    state_ = "null";
    return state_;
  }
  // Taking the calls empties their list, so a second ask at once does not repeat them. Before the
  // start they are left in place.
  state_ = dump_state(*game_, manifest_, platform_.storage, platform_.calls.take()).dump();
  return state_;
}

}  // namespace zintra
