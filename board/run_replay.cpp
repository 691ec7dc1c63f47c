#include "board/run_replay.h"

#include <time.h>

#include <algorithm>
#include <optional>

#include "backends/headless/headless_platform.h"
#include "diagnostics/game_content_hash.h"
#include "diagnostics/launch_recording.h"
#include "diagnostics/launch_replay.h"
#include "diagnostics/recording_reader.h"
#include "diagnostics/string_source.h"
#include "game/zintra_game.h"

namespace zintra::board {
namespace {

// The replay's answers stand in for every read; what the game writes goes nowhere.
class NoStorage final : public Storage {
 public:
  StorageRead read(std::string_view) override { return StorageRead::missing(); }
  // Reports success though nothing is kept, so the game does not see a failed save.
  bool write(std::string_view, std::string_view) override { return true; }
};

// CPU time of the calling thread alone, so other threads and time spent waiting do not count
// against a recording's limit.
double thread_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Finding refuse(Reason reason, std::string detail) {
  return Finding{reason, std::move(detail)};
}

// Checks that need only the file: what it is, that it is whole, and its frames' times. Read
// as a stream, like the replay after it, so that no recording takes more memory than a frame.
Finding check_file(std::string_view bytes, std::uint64_t content_hash, const ReplayLimits& limits) {
  StringSource source(bytes);
  RecordingReader reader(source, content_hash);
  const bool header_read = reader.read_header();
  // Only these two problems are settled here. Other damage to the header is left to the check
  // after the loop.
  if (reader.problem() == RecordingProblem::not_a_recording ||
      reader.problem() == RecordingProblem::other_version) {
    return refuse(Reason::not_a_recording, "not a recording this server reads: " + reader.error());
  }
  // A damaged header tells nothing of the platform.
  const RecordingHeader& header = reader.header();
  if (header_read && (header.kind != PlatformKind::desktop || !header.shares_on_web)) {
    return refuse(Reason::not_browser, "a recording of another platform than the browser build");
  }
  RecordedFrame frame;
  while (reader.next(frame) == RecordingReader::Step::frame) {
    const std::uint64_t number = reader.frames_read();
    // Exactly max_frames frames pass: with the default limit, frame 1,000,001 is the first one
    // refused.
    if (number > limits.max_frames) {
      return refuse(Reason::too_many_frames, "more than " + std::to_string(limits.max_frames) +
                                                 " frames; at most that many are replayed");
    }
    // Both bounds are inclusive: with the default limits 2,000 and 250,000 microseconds pass,
    // 1,999 and 250,001 do not.
    if (frame.microseconds < limits.min_frame_us) {
      return refuse(Reason::frame_too_short, "frame " + std::to_string(number) + " lasts " +
                                                 std::to_string(frame.microseconds) +
                                                 " microseconds");
    }
    if (frame.microseconds > limits.max_frame_us) {
      return refuse(Reason::frame_too_long, "frame " + std::to_string(number) + " lasts " +
                                                std::to_string(frame.microseconds) +
                                                " microseconds");
    }
  }
  // The loop stops at a proper end and at a broken frame alike, and problem() tells them apart. A
  // file with a bad frame length ahead of its damage is refused for the frame.
  if (reader.problem() != RecordingProblem::none) {
    return refuse(reader.problem() == RecordingProblem::cut_off ? Reason::cut_off : Reason::damaged,
                  reader.error());
  }
  return {};
}

// Follows the game's screens frame by frame and notes each run and its marks.
class RunTracker {
 public:
  // The order matters: a frame's time and marks go to the current run before the screen is acted
  // on, so the frame that ends a run still counts in it. A run that opens on frame 10 and leaves
  // the game screen on frame 200 has first_frame 11, last_frame 200 and the times of those 190
  // frames.
  void after_frame(std::uint64_t number, const RecordedFrame& frame, const ZintraGame& game) {
    const bool playing = game.screen() == ScreenId::game;
    if (current_) {
      current_->game_us += frame.microseconds;
      current_->last_frame = number;
    }
    take_marks(frame);
    if (current_ && !playing) {
      // Read on the frame that left the game screen, so game_state() must still hold the ended
      // run's points here.
      current_->points = static_cast<int>(game.game_state().points);
      runs_.push_back(*current_);
      // An index, not a pointer, because runs_ may move its elements as it grows.
      last_ended_ = runs_.size() - 1;
      current_.reset();
    }
    if (!current_ && playing && !was_playing_) current_.emplace().first_frame = number + 1;
    was_playing_ = playing;
  }

  [[nodiscard]] std::vector<ReplayedRun> take() { return std::move(runs_); }
  // The run being played now, when there is one.
  [[nodiscard]] const ReplayedRun* current() const { return current_ ? &*current_ : nullptr; }
  // A run that reached its game over carries this id.
  [[nodiscard]] bool ended(const std::string& run_id) const {
    return std::any_of(runs_.begin(), runs_.end(),
                       [&run_id](const ReplayedRun& r) { return r.run_id == run_id; });
  }

 private:
  void take_marks(const RecordedFrame& frame) {
    for (const RecordingMark& mark : frame.marks) {
      if (mark.kind == RecordingMark::Kind::pause) {
        // Each pause is at most a week: the sum stays far inside its type.
        if (current_)
          current_->paused_us = std::min(current_->paused_us + mark.microseconds, most_paused_us);
      } else if (current_) {
        name(*current_, mark.run_id);
      } else if (last_ended_) {
        // The answer came after the run's game over: it still names that run.
        name(runs_[*last_ended_], mark.run_id);
      }
    }
  }

  // A plain mark is the run's id; one with a ':' is a witness, and begins with the id.
  static void name(ReplayedRun& run, const std::string& mark) {
    const std::size_t colon = mark.find(':');
    const std::string id = mark.substr(0, colon);
    if (colon == std::string::npos) {
      run.run_id = id;
      return;
    }
    // A witness never renames a run: a late one for the last run must not name the next.
    if (run.run_id.empty()) run.run_id = id;
    if (run.run_id == id && run.witnesses.size() < most_witnesses) {
      run.witnesses.push_back({run.game_us, mark});
    }
  }

  static constexpr std::int64_t most_paused_us = std::int64_t{1} << 60;
  static constexpr std::size_t most_witnesses = 4096;

  std::vector<ReplayedRun> runs_;
  std::optional<ReplayedRun> current_;
  std::optional<std::size_t> last_ended_;
  bool was_playing_ = false;
};

// Frame by frame until the verdict is known: the named run's game over, its game time past
// what the server saw, a mismatch, the CPU limit, or the recording's end.
ReplayOutcome replay_within(const GameFiles& files, std::string_view bytes,
                            const ReplayLimits& limits, const ReplayTarget& target,
                            double cpu_start) {
  ReplayOutcome out;
  const std::uint64_t content_hash = game_content_hash(files.manifest, files.deployment);
  out.finding = check_file(bytes, content_hash, limits);
  if (out.finding.reason != Reason::ok) return out;

  StringSource source(bytes);
  RecordingReader reader(source, content_hash);
  (void)reader.read_header();  // read whole by check_file
  const RecordingHeader header = reader.header();
  LaunchReplay replay(reader);
  NoStorage storage;
  HeadlessPlatform device(files.manifest, storage, header.kind, 1);
  device.platform().shares_on_web = header.shares_on_web;
  device.platform().store = header.store;
  device.platform().board_services = header.board_services;
  ZintraGame game(replay.wrap(device.platform()), files.manifest, files.deployment, header.first);

  RunTracker tracker;
  for (std::uint64_t number = 1; replay.playing(); ++number) {
    run_tapped_frame(game, &replay, FrameInput{16667, {}});
    if (replay.mismatch()) {
      out.finding =
          refuse(Reason::replay_mismatch, "frame " + std::to_string(replay.mismatch()->frame) +
                                              ": " + replay.mismatch()->what);
      return out;
    }
    tracker.after_frame(number, replay.played_frame(), game);
    out.frames = number;
    // The platform's call log is for tests; here it would only grow.
    if (number % 256 == 0) {
      (void)device.log.take();
      if (thread_cpu_seconds() - cpu_start > limits.max_cpu_seconds) {
        out.finding = refuse(Reason::cpu_limit,
                             "the replay ran out of CPU time at frame " + std::to_string(number));
        return out;
      }
    }
    if (target.run_id.empty()) continue;
    if (tracker.ended(target.run_id)) break;
    const ReplayedRun* now = tracker.current();
    if (now != nullptr && now->run_id == target.run_id && now->game_us > target.most_game_us) {
      out.finding =
          refuse(Reason::speed_up, "the run's game time passes the " +
                                       std::to_string(target.most_game_us / 1000) +
                                       " ms the server saw, at frame " + std::to_string(number));
      return out;
    }
  }
  out.runs = tracker.take();
  if (out.runs.empty()) out.finding = refuse(Reason::no_run, "no run reached its game over");
  return out;
}

}  // namespace

ReplayOutcome replay_recording(const GameFiles& files, std::string_view bytes,
                               const ReplayLimits& limits, const ReplayTarget& target) {
  const double cpu_start = thread_cpu_seconds();
  ReplayOutcome out = replay_within(files, bytes, limits, target, cpu_start);
  out.cpu_seconds = thread_cpu_seconds() - cpu_start;
  return out;
}

}  // namespace zintra::board
