#include "diagnostics/run_watch.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "diagnostics/game_content_hash.h"
#include "diagnostics/launch_replay.h"
#include "diagnostics/launch_tap.h"
#include "diagnostics/recording_reader.h"
#include "diagnostics/string_source.h"

namespace zintra {
namespace {

constexpr std::int64_t longest_step_us = 250'000;  // a stalled viewer does not race to catch up

const char* problem_words(RecordingProblem problem) {
  switch (problem) {
    case RecordingProblem::other_version:
      return "This run was played on another version of Zintra, so it can't be shown here.";
    case RecordingProblem::none:
    case RecordingProblem::cut_off:
      return "";
    case RecordingProblem::not_a_recording:
    case RecordingProblem::damaged:
    case RecordingProblem::too_large:
      break;
  }
  return "This run's recording is damaged, so it can't be shown.";
}

constexpr const char* plays_differently =
    "This run doesn't play out here as it was played, so it can't be shown.";
constexpr const char* run_missing = "This run isn't in its recording, so it can't be shown.";

// The runs of a launch: where each began, and the id its run mark gave it.
class RunStarts {
 public:
  // time_before: the game time of the frames before this one.
  void after_frame(std::uint64_t number, const RecordedFrame& frame, ScreenId screen,
                   std::int64_t time_before) {
    const bool playing = screen == ScreenId::game;
    for (const RecordingMark& mark : frame.marks) {
      // A mark with a ':' is the board's witness of a run, never its name.
      if (mark.kind != RecordingMark::Kind::run || runs_.empty() ||
          mark.run_id.find(':') != std::string::npos) {
        continue;
      }
      // A mark after a run's game over still names that run.
      runs_.back().id = mark.run_id;
    }
    // The frame that opened the game screen still drew the last one: the run shows from the next.
    if (playing && !was_playing_)
      runs_.push_back({number + 1, 0, time_before + frame.microseconds, {}});
    if (!playing && was_playing_) runs_.back().end = number;
    was_playing_ = playing;
  }

  struct Run {
    std::uint64_t start = 0;
    std::uint64_t end = 0;  // the frame its game over showed in; 0 while it had none
    std::int64_t time_before = 0;
    std::string id;
  };

  [[nodiscard]] std::optional<Run> named(const std::string& id) const {
    for (const Run& run : runs_) {
      if (run.id == id) return run;
    }
    return std::nullopt;
  }
  [[nodiscard]] std::optional<Run> first() const {
    return runs_.empty() ? std::nullopt : std::optional<Run>(runs_.front());
  }

 private:
  std::vector<Run> runs_;
  bool was_playing_ = false;
};

}  // namespace

// One replay of the recording from its start.
struct RunWatch::Launch {
  Launch(std::string_view bytes, std::uint64_t content_hash)
      : source(bytes), reader(source, content_hash) {}

  StringSource source;
  RecordingReader reader;
  std::optional<LaunchReplay> replay;
  std::unique_ptr<ZintraGame> game;
};

RunWatch::RunWatch(std::string recording, const AssetManifest& assets, const Deployment& deployment,
                   const Platform& viewer, const std::string& run_id)
    : bytes_(std::move(recording)),
      assets_(assets),
      deployment_(deployment),
      viewer_display_(viewer.display),
      canvas_(viewer.canvas),
      audio_(viewer.audio),
      platform_{viewer.kind, canvas_,   audio_,    viewer.display, storage_,
                services_,   services_, services_, viewer.random,  viewer.problems} {
  check_recording(run_id);
  if (!problem_.empty()) return;
  seek(first_frame_);
}

RunWatch::~RunWatch() = default;

// The whole launch once, unseen: its length, where the watched run starts, and that every
// checkpoint holds.
void RunWatch::check_recording(const std::string& run_id) {
  canvas_.show(false);
  audio_.set_audible(false);
  restart();
  if (!problem_.empty()) return;
  RunStarts runs;
  std::int64_t total_us = 0;
  while (launch_->replay->playing()) {
    if (!play_frame(false)) break;
    const RecordedFrame& played = launch_->replay->played_frame();
    runs.after_frame(frame(), played, launch_->game->screen(), total_us);
    total_us += played.microseconds;
  }
  if (launch_->replay->mismatch()) {
    problem_ = plays_differently;
    return;
  }
  if (const char* words = problem_words(launch_->reader.problem()); *words != '\0') {
    problem_ = words;
    return;
  }
  last_frame_ = frame();
  if (last_frame_ == 0) {
    problem_ = problem_words(RecordingProblem::damaged);
    return;
  }
  length_us_ = total_us;
  if (run_id.empty()) {
    if (const std::optional<RunStarts::Run> run = runs.first()) gameover_frame_ = run->end;
    return;
  }
  const std::optional<RunStarts::Run> run = runs.named(run_id);
  if (!run) {
    problem_ = run_missing;
    return;
  }
  first_frame_ = run->start;
  gameover_frame_ = run->end;
  length_us_ = total_us - run->time_before;
}

void RunWatch::restart() {
  audio_.stop_all();
  launch_.reset();
  launch_ = std::make_unique<Launch>(bytes_, game_content_hash(assets_, deployment_));
  if (!launch_->reader.read_header()) {
    problem_ = problem_words(launch_->reader.problem());
    return;
  }
  const RecordingHeader& header = launch_->reader.header();
  platform_.kind = header.kind;
  platform_.shares_on_web = header.shares_on_web;
  platform_.store = header.store;
  platform_.board_services = header.board_services;
  launch_->replay.emplace(launch_->reader);
  launch_->game = std::make_unique<ZintraGame>(launch_->replay->wrap(platform_), assets_,
                                               deployment_, header.first);
  elapsed_us_ = 0;
}

std::uint64_t RunWatch::frame() const {
  return launch_ && launch_->replay ? launch_->replay->frames_played() : 0;
}

bool RunWatch::ended() const {
  return !problem_.empty() || frame() >= last_frame_;
}

ZintraGame& RunWatch::game() {
  return *launch_->game;
}

bool RunWatch::play_frame(bool shown) {
  LaunchReplay& replay = *launch_->replay;
  if (!replay.playing()) return false;
  // The screen the run had a frame ago: it seldom changes, and this frame's answer comes only
  // as the frame runs.
  if (shown) fit_screen();
  canvas_.show(shown);
  run_tapped_frame(*launch_->game, &replay, FrameInput{16667, {}});
  last_frame_us_ = replay.played_frame().microseconds;
  if (frame() >= first_frame_) elapsed_us_ += last_frame_us_;
  if (replay.mismatch() && last_frame_ != 0) problem_ = plays_differently;
  return !replay.mismatch();
}

void RunWatch::fit_screen() {
  const std::optional<PlatformAnswer> recorded =
      launch_->replay->last_answer(PlatformAnswer::Kind::output_size);
  canvas_.fit(recorded ? recorded->size : Size{}, viewer_display_.output_size());
}

void RunWatch::set_speed(int speed) {
  speed_ = std::clamp(speed, 1, fastest);
  budget_us_ = 0;
}

void RunWatch::set_paused(bool paused) {
  paused_ = paused;
  budget_us_ = 0;
  if (paused_) audio_.set_audible(false);
}

int RunWatch::advance(std::int64_t viewer_us) {
  if (paused_ || ended()) return 0;
  audio_.set_audible(speed_ == 1);
  budget_us_ += std::clamp<std::int64_t>(viewer_us, 0, longest_step_us) * speed_;
  int played = 0;
  while (budget_us_ > 0 && !ended()) {
    // Only the last frame of the step is drawn: the one the viewer sees.
    const bool last = budget_us_ - last_frame_us_ <= 0 || frame() + 1 >= last_frame_;
    if (!play_frame(last)) break;
    budget_us_ -= last_frame_us_;
    ++played;
  }
  if (ended()) audio_.set_audible(false);
  return played;
}

void RunWatch::seek(std::uint64_t target) {
  if (!problem_.empty()) return;
  target = std::clamp(target, first_frame_, last_frame_);
  if (target <= frame()) restart();
  const bool was_audible = audio_.audible();
  audio_.set_audible(false);
  while (problem_.empty() && frame() + 1 < target) {
    if (!play_frame(false)) break;
  }
  if (problem_.empty()) (void)play_frame(true);
  budget_us_ = 0;
  audio_.set_audible(was_audible && !paused_ && speed_ == 1);
}

bool RunWatch::drew() {
  const bool drew = canvas_.drawn() != drawn_seen_;
  drawn_seen_ = canvas_.drawn();
  return drew;
}

}  // namespace zintra
