// Replays a recorded launch: hands the game each recorded frame's time and input and the
// platform's recorded answers, and checks every checkpoint. At the first difference it stops
// and keeps what differed; after the last frame (or the chosen one) the back end answers again.
// It reads the recording as it plays, one frame ahead, so a recording of any length takes the
// same memory; where the recording turns out damaged or cut off, the replay stops there and the
// reader says why.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "diagnostics/answering_platform.h"
#include "diagnostics/launch_recording.h"
#include "diagnostics/launch_tap.h"
#include "diagnostics/recording_reader.h"

namespace zintra {

struct ReplayMismatch {
  std::uint64_t frame = 0;
  std::string what;                 // what went differently
  std::vector<std::string> fields;  // the state's sections that differ, at a checkpoint
};

class LaunchReplay final : public LaunchTap, private AnswerFilter {
 public:
  // The reader's header must have been read; the reader must outlive the replay.
  explicit LaunchReplay(RecordingReader& reader,
                        std::uint64_t until = std::numeric_limits<std::uint64_t>::max());

  [[nodiscard]] Platform& wrap(Platform& back_end) override;
  void before_frame(FrameInput& input) override;
  void after_frame(ZintraGame& game) override;

  [[nodiscard]] const RecordingHeader& header() const { return reader_.header(); }
  // Frames are left to feed and nothing has differed.
  [[nodiscard]] bool playing() const;
  // The recording stopped before the chosen frame: damaged or cut off (the reader says how).
  [[nodiscard]] bool stopped_short() const;
  [[nodiscard]] std::uint64_t frames_played() const { return played_; }
  [[nodiscard]] std::uint64_t checkpoints_checked() const { return checked_; }
  [[nodiscard]] const std::optional<ReplayMismatch>& mismatch() const { return mismatch_; }
  // The frame fed last, its marks with it, until the next frame begins.
  [[nodiscard]] const RecordedFrame& played_frame() const { return frame_; }
  // The last recorded answer of a kind, so the back end can go on from it.
  [[nodiscard]] std::optional<PlatformAnswer> last_answer(PlatformAnswer::Kind kind) const;

 private:
  [[nodiscard]] PlatformAnswer pass(PlatformAnswer from_back_end) override;
  void differ(std::string what, std::vector<std::string> fields = {});
  void check(const Checkpoint& recorded, ZintraGame& game);
  void fetch();

  RecordingReader& reader_;
  std::uint64_t until_;
  RecordedFrame frame_;  // the one being fed, or fed last
  RecordedFrame next_;   // read ahead
  bool have_frame_ = false;
  std::unique_ptr<AnsweringPlatform> answering_;
  // The answers being handed out: the setup's, then the current frame's.
  const std::vector<PlatformAnswer>* answers_ = nullptr;
  std::size_t next_answer_ = 0;
  bool in_frame_ = false;  // the current frame is a recorded one
  std::uint64_t played_ = 0;
  std::uint64_t checked_ = 0;
  std::optional<ReplayMismatch> mismatch_;
  std::array<std::optional<PlatformAnswer>, PlatformAnswer::last_kind + 1> last_;
};

}  // namespace zintra
