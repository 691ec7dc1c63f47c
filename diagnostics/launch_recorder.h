// Records a launch: every frame's time, its input and the platform's answers, and a checkpoint
// of the game's state every 60 frames. The recording is held in memory, or handed to a sink
// frame by frame so that it is on disk as it goes.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/answering_platform.h"
#include "diagnostics/launch_recording.h"
#include "diagnostics/launch_tap.h"

namespace zintra {

class LaunchRecorder final : public LaunchTap, private AnswerFilter {
 public:
  // Takes each frame's bytes as they are made; false when it could not keep them, which stops
  // the recording.
  using Sink = std::function<bool(std::string_view)>;

  // content_hash: the game's files', GameFiles::content_hash. Past max_bytes it stops adding
  // frames; what it holds stays a whole recording.
  explicit LaunchRecorder(ScreenId first = ScreenId::loading_screen, std::uint64_t content_hash = 0,
                          std::size_t max_bytes = most_recorded_bytes)
      : max_bytes_(max_bytes) {
    header_.first = first;
    header_.content_hash = content_hash;
  }

  // Set before the first frame: from then on every frame's bytes go to the sink, not memory.
  void write_to(Sink sink) { sink_ = std::move(sink); }

  [[nodiscard]] Platform& wrap(Platform& back_end) override;
  void before_frame(FrameInput& input) override;
  void after_frame(ZintraGame& game) override;

  // Marks for the board server, kept with the next frame recorded: the page was hidden this
  // long; the server's id for the latest run begun.
  void mark_pause(std::int64_t microseconds);
  void mark_run(std::string run_id);

  // The recording so far, ended: readable by a RecordingReader. Without a sink only.
  [[nodiscard]] std::string recording() const;
  // Hands the sink the end mark: the file is then whole. False when the sink could not take it
  // or failed before.
  [[nodiscard]] bool finish();
  [[nodiscard]] std::uint64_t frames() const { return writer_ ? writer_->frames() : 0; }

 private:
  [[nodiscard]] PlatformAnswer pass(PlatformAnswer from_back_end) override;
  RecordingWriter& writer();
  void hand_over();

  std::size_t max_bytes_;
  RecordingHeader header_;  // the platform's traits, from the back end it wraps
  std::unique_ptr<AnsweringPlatform> answering_;
  std::optional<RecordingWriter> writer_;
  std::vector<PlatformAnswer> answers_;
  RecordedFrame frame_;
  std::vector<RecordingMark> marks_;
  bool full_ = false;
  Sink sink_;
  bool sink_failed_ = false;
};

}  // namespace zintra
