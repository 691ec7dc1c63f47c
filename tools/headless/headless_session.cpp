/*
 * Runs one game without a screen, a frame at a time. The constructor builds storage, then the
 * device on it, then the game on the device's platform, wrapped by the tap if there is one. Input
 * calls queue events by frame, and run_frame() hands the front batch to the game. The caller's
 * GameFiles are held by reference and must outlive the session.
 */
#include "tools/headless/headless_session.h"

#include <cstdlib>
#include <filesystem>

#ifdef _WIN32
#include "backends/windows/file_storage.h"
#include "backends/windows/temporary_folder.h"
#else
#include "backends/posix/file_storage.h"
#endif
#include "diagnostics/settings_writes.h"
#include "platform/view_mapping.h"
#include "tools/headless/autoplay.h"

namespace zintra {
namespace {

std::string fresh_temporary_dir() {
#ifdef _WIN32
  return make_temporary_folder();
#else
  // mkdtemp() replaces the six X characters in place, so pattern holds the new folder's real name
  // afterwards. An empty string means failure.
  std::string pattern = (std::filesystem::temp_directory_path() / "zintra-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
#endif
}

}  // namespace

std::unique_ptr<Storage> save_folder_storage(const std::string& folder) {
  return std::make_unique<FileStorage>(folder);
}

HeadlessSession::HeadlessSession(const GameFiles& files, const SessionOptions& options)
    : files_(files), save_dir_(options.save_dir) {
  if (options.storage != nullptr) {
    storage_ = options.storage;
  } else {
    if (save_dir_.empty()) {
      save_dir_ = fresh_temporary_dir();
      // Set only for a folder made here, so the destructor never deletes one the caller named.
      remove_save_dir_ = true;
    }
    owned_storage_ = save_folder_storage(save_dir_);
    storage_ = owned_storage_.get();
  }
  device_ = std::make_unique<HeadlessPlatform>(files_.manifest, *storage_, options.os, options.seed,
                                               options.board_services);
  device_->platform().shares_on_web = options.shares_on_web;
  device_->platform().store = options.store;
  device_->display.set_size(options.display);
  tap_ = options.tap;
  Platform& platform = tap_ != nullptr ? tap_->wrap(device_->platform()) : device_->platform();
  game_ = std::make_unique<ZintraGame>(platform, files_.manifest, files_.deployment, options.first);
  record_settings_writes(game_->settings(), device_->log);
}

HeadlessSession::~HeadlessSession() {
  // Members are destroyed only after this body, so without the reset the game would still be alive
  // while its folder is deleted.
  game_.reset();
  if (remove_save_dir_) {
    // The error_code overload does not throw on a failed delete; an exception leaving a destructor
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(save_dir_, ignored);
  }
}

std::vector<InputEvent>& HeadlessSession::input_in(std::size_t frames_ahead) {
  while (pending_.size() <= frames_ahead)
    pending_.emplace_back();
  return pending_[frames_ahead];
}

void HeadlessSession::run_frame(std::int64_t microseconds) {
  // Comes before the queue is taken, so the bot's press lands in this same frame, after input
  // already queued for it.
  if (autoplay_ && autoplay_wants_press(game())) press_anywhere();
  std::vector<InputEvent> events;
  if (!pending_.empty()) {
    events = std::move(pending_.front());
    pending_.pop_front();
  }
  run_tapped_frame(*game_, tap_, FrameInput{microseconds, events});
}

void HeadlessSession::run_frames(int count, std::int64_t microseconds) {
  for (int i = 0; i < count; ++i)
    run_frame(microseconds);
}

void HeadlessSession::press(double x, double y) {
  input_in(0).push_back(InputEvent{InputEvent::Kind::press, x, y});
}

void HeadlessSession::release(double x, double y) {
  input_in(0).push_back(InputEvent{InputEvent::Kind::release, x, y});
}

void HeadlessSession::tap(double x, double y) {
  input_in(0).push_back(InputEvent{InputEvent::Kind::press, x, y});
  // Slot 1 moves to the front once the next frame has taken slot 0, so the release arrives one
  // frame after the press.
  input_in(1).push_back(InputEvent{InputEvent::Kind::release, x, y});
}

void HeadlessSession::press_anywhere() {
  input_in(0).push_back(InputEvent{InputEvent::Kind::press_anywhere, 0, 0});
}

Point HeadlessSession::screen_position(Point world) const {
  return ViewMapping(game_->runtime().scene().view).to_port(world);
}

Point HeadlessSession::screen_position(const Entity& entity) const {
  return screen_position(Point{entity.x, entity.y});
}

}  // namespace zintra
