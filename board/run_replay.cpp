#include "board/run_replay.h"

#include <time.h>

#include <optional>

#include "backends/headless/headless_platform.h"
#include "diagnostics/launch_recording.h"
#include "diagnostics/launch_replay.h"
#include "screens/zintra_game.h"

namespace zintra::board {
namespace {

// The replay's answers stand in for every read; what the game writes goes nowhere.
class NoStorage final : public Storage {
 public:
  StorageRead read(std::string_view) override { return StorageRead::missing(); }
  bool write(std::string_view, std::string_view) override { return true; }
};

double thread_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Finding refuse(Reason reason, std::string detail) {
  return Finding{reason, std::move(detail)};
}

// Checks that need only the file: what it is, that it is whole, and its frames' times.
Finding check_file(std::string_view bytes, const ReadRecording& read, const ReplayLimits& limits) {
  const bool ours = bytes.substr(0, 4) == "ZREC" && bytes.size() > 4 &&
                    static_cast<std::uint8_t>(bytes[4]) == recording_version;
  if (!ours) return refuse(Reason::not_a_recording, "not a recording this server reads");
  const RecordingHeader& header = read.recording.header;
  // A damaged header tells nothing of the platform.
  const bool header_read = read.error.find("header") == std::string::npos;
  if (header_read && (header.kind != PlatformKind::desktop || !header.shares_on_web)) {
    return refuse(Reason::not_browser, "a recording of another platform than the browser build");
  }
  if (!read.error.empty()) {
    return refuse(read.cut_off ? Reason::cut_off : Reason::damaged, read.error);
  }
  const std::vector<RecordedFrame>& frames = read.recording.frames;
  if (frames.size() > limits.max_frames) {
    return refuse(Reason::too_many_frames, std::to_string(frames.size()) + " frames; at most " +
                                               std::to_string(limits.max_frames) + " are replayed");
  }
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const std::int64_t us = frames[i].microseconds;
    if (us < limits.min_frame_us) {
      return refuse(Reason::frame_too_short, "frame " + std::to_string(i + 1) + " lasts " +
                                                 std::to_string(us) + " microseconds");
    }
    if (us > limits.max_frame_us) {
      return refuse(Reason::frame_too_long, "frame " + std::to_string(i + 1) + " lasts " +
                                                std::to_string(us) + " microseconds");
    }
  }
  return {};
}

// Follows the game's screens frame by frame and notes each run and its marks.
class RunTracker {
 public:
  void after_frame(std::uint64_t number, const RecordedFrame& frame, const ZintraGame& game) {
    const bool playing = game.screen() == ScreenId::game;
    if (current_) {
      current_->game_us += frame.microseconds;
      current_->last_frame = number;
    }
    take_marks(frame);
    if (current_ && !playing) {
      current_->points = static_cast<int>(game.game_state().points);
      runs_.push_back(*current_);
      last_ended_ = runs_.size() - 1;
      current_.reset();
    }
    if (!current_ && playing && !was_playing_) current_.emplace().first_frame = number + 1;
    was_playing_ = playing;
  }

  [[nodiscard]] std::vector<ReplayedRun> take() { return std::move(runs_); }

 private:
  void take_marks(const RecordedFrame& frame) {
    for (const RecordingMark& mark : frame.marks) {
      if (mark.kind == RecordingMark::Kind::pause) {
        if (current_) current_->paused_us += mark.microseconds;
      } else if (current_) {
        current_->run_id = mark.run_id;
      } else if (last_ended_) {
        // The answer came after the run's game over: it still names that run.
        runs_[*last_ended_].run_id = mark.run_id;
      }
    }
  }

  std::vector<ReplayedRun> runs_;
  std::optional<ReplayedRun> current_;
  std::optional<std::size_t> last_ended_;
  bool was_playing_ = false;
};

}  // namespace

ReplayOutcome replay_recording(const GameFiles& files, std::string_view bytes,
                               const ReplayLimits& limits) {
  ReplayOutcome out;
  ReadRecording read = read_recording(bytes);
  out.finding = check_file(bytes, read, limits);
  if (out.finding.reason != Reason::ok) return out;

  const RecordingHeader header = read.recording.header;
  // The replay takes the frames; the tracker needs only their times and marks.
  std::vector<RecordedFrame> notes;
  notes.reserve(read.recording.frames.size());
  for (const RecordedFrame& f : read.recording.frames) {
    RecordedFrame& note = notes.emplace_back();
    note.microseconds = f.microseconds;
    note.marks = f.marks;
  }
  LaunchReplay replay(std::move(read.recording));
  NoStorage storage;
  HeadlessPlatform device(files.manifest, storage, header.kind, 1);
  device.platform().shares_on_web = header.shares_on_web;
  device.platform().store = header.store;
  ZintraGame game(replay.wrap(device.platform()), files.manifest, files.deployment, header.first);

  const double cpu_start = thread_cpu_seconds();
  RunTracker tracker;
  for (std::uint64_t number = 1; replay.playing(); ++number) {
    run_tapped_frame(game, &replay, FrameInput{16667, {}});
    if (replay.mismatch()) {
      out.finding =
          refuse(Reason::replay_mismatch, "frame " + std::to_string(replay.mismatch()->frame) +
                                              ": " + replay.mismatch()->what);
      return out;
    }
    tracker.after_frame(number, notes[number - 1], game);
    // The platform's call log is for tests; here it would only grow.
    if (number % 256 == 0) {
      (void)device.log.take();
      if (thread_cpu_seconds() - cpu_start > limits.max_cpu_seconds) {
        out.finding = refuse(Reason::cpu_limit,
                             "the replay ran out of CPU time at frame " + std::to_string(number));
        return out;
      }
    }
    out.frames = number;
  }
  out.runs = tracker.take();
  if (out.runs.empty()) out.finding = refuse(Reason::no_run, "no run reached its game over");
  return out;
}

}  // namespace zintra::board
