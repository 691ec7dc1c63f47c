/*
 * Collects one frame's time, input, answers and marks, and hands them to a RecordingWriter when
 * the frame is over. Call wrap before the first frame, because the writer takes its header,
 * platform traits included, when it is made. Once full_ is set no more frames are added, but the
 * game plays on undisturbed.
 */
#include "diagnostics/launch_recorder.h"

#include "diagnostics/state_checksum.h"

namespace zintra {

// The platform returned sends its answers through this recorder, so the recorder must outlive the
// game that uses it.
Platform& LaunchRecorder::wrap(Platform& back_end) {
  header_.kind = back_end.kind;
  header_.shares_on_web = back_end.shares_on_web;
  header_.store = back_end.store;
  header_.board_services = back_end.board_services;
  answering_ = std::make_unique<AnsweringPlatform>(back_end, static_cast<AnswerFilter&>(*this));
  return answering_->platform();
}

PlatformAnswer LaunchRecorder::pass(PlatformAnswer from_back_end) {
  if (!full_) answers_.push_back(from_back_end);
  return from_back_end;
}

// Begun at the first frame: what the game asked while it was built comes first.
RecordingWriter& LaunchRecorder::writer() {
  if (!writer_) {
    writer_.emplace(header_, answers_);
    answers_.clear();
    hand_over();
  }
  return *writer_;
}

// Makes the writer while answers_ holds only what was asked during building; made any later, frame
// 1's own answers would land in the setup list.
void LaunchRecorder::before_frame(FrameInput& input) {
  (void)writer();
  frame_.microseconds = input.microseconds;
  frame_.events.assign(input.events.begin(), input.events.end());
}

void LaunchRecorder::after_frame(ZintraGame& game) {
  if (full_) return;
  RecordingWriter& out = writer();
  frame_.answers.swap(answers_);
  answers_.clear();
  frame_.marks.swap(marks_);
  marks_.clear();
  frame_.checkpoint.reset();
  // frames() does not count this frame yet: with 59 written, this is frame 60 and gets a
  // checkpoint.
  if ((out.frames() + 1) % checkpoint_interval == 0) {
    const StateChecksum sum = state_checksum(game);
    Checkpoint& c = frame_.checkpoint.emplace();
    c.overall = sum.overall;
    c.sections.reserve(sum.sections.size());
    for (const std::uint64_t s : sum.sections)
      c.sections.push_back(static_cast<std::uint8_t>(s));
  }
  // A frame past the format's bounds would make the file unreadable: the recording ends before.
  if (!out.add(frame_) || out.size() >= max_bytes_) full_ = true;
  hand_over();
}

// A failed sink is not tried again: take has already emptied the writer, so later bytes would
// follow a gap.
void LaunchRecorder::hand_over() {
  if (!sink_ || sink_failed_) return;
  if (!sink_(writer_->take())) {
    sink_failed_ = true;
    full_ = true;
  }
}

void LaunchRecorder::mark_pause(std::int64_t microseconds) {
  marks_.push_back({RecordingMark::Kind::pause, microseconds, {}});
}

void LaunchRecorder::mark_run(std::string run_id) {
  marks_.push_back({RecordingMark::Kind::run, 0, std::move(run_id)});
}

std::string LaunchRecorder::recording() const {
  // Before the first frame there is no writer, so a temporary one gives a whole recording of no
  // frames.
  if (writer_) return writer_->finished();
  return RecordingWriter(header_, answers_).finished();
}

bool LaunchRecorder::finish() {
  if (!sink_) return false;
  (void)writer();
  return !sink_failed_ && sink_(writer_->end_mark());
}

}  // namespace zintra
