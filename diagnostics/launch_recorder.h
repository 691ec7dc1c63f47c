// Records a launch: every frame's time, input and the platform's answers, and a checkpoint of
// the game's state every 60 frames, into a recording held in memory.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "diagnostics/answering_platform.h"
#include "diagnostics/launch_recording.h"
#include "diagnostics/launch_tap.h"

namespace zintra {

class LaunchRecorder final : public LaunchTap, private AnswerFilter {
 public:
  // Past max_bytes it stops adding frames; what it holds stays a whole recording.
  explicit LaunchRecorder(ScreenId first = ScreenId::loading_screen,
                          std::size_t max_bytes = std::size_t{64} << 20)
      : max_bytes_(max_bytes) {
    header_.first = first;
  }

  [[nodiscard]] Platform& wrap(Platform& back_end) override;
  void before_frame(FrameInput& input) override;
  void after_frame(ZintraGame& game) override;

  // Marks for the board server, kept with the next frame recorded: the page was hidden this
  // long; the server's id for the latest run begun.
  void mark_pause(std::int64_t microseconds);
  void mark_run(std::string run_id);

  // The recording so far, ended: readable by read_recording.
  [[nodiscard]] std::string recording() const;
  [[nodiscard]] std::uint64_t frames() const { return writer_ ? writer_->frames() : 0; }

 private:
  [[nodiscard]] PlatformAnswer pass(PlatformAnswer from_back_end) override;
  RecordingWriter& writer();

  std::size_t max_bytes_;
  RecordingHeader header_;  // the platform's traits, from the back end it wraps
  std::unique_ptr<AnsweringPlatform> answering_;
  std::optional<RecordingWriter> writer_;
  std::vector<PlatformAnswer> answers_;
  RecordedFrame frame_;
  std::vector<RecordingMark> marks_;
  bool full_ = false;
};

}  // namespace zintra
