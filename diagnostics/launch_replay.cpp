/*
 * Feeds recorded frames to the game and compares its questions and state with the recording.
 * before_frame brings in the frame read ahead, pass hands out its answers in order, and
 * after_frame checks that they were used up, compares any checkpoint and reads the next frame. The
 * first difference is kept in mismatch_, and from then on the back end answers.
 */
#include "diagnostics/launch_replay.h"

#include <algorithm>
#include <utility>

#include "diagnostics/state_checksum.h"

namespace zintra {

// The setup answers must be ready before the game is built, as it asks for them then. Reading the
// first frame here makes playing() right from the start.
LaunchReplay::LaunchReplay(RecordingReader& reader, std::uint64_t until)
    : reader_(reader), until_(until) {
  answers_ = &reader_.setup();
  for (const PlatformAnswer& a : reader_.setup())
    last_[static_cast<std::size_t>(a.kind)] = a;
  fetch();
}

void LaunchReplay::fetch() {
  // The count is tested first, so nothing past the chosen frame is read and damage there goes
  // unreported.
  have_frame_ = played_ < until_ && reader_.next(next_) == RecordingReader::Step::frame;
}

Platform& LaunchReplay::wrap(Platform& back_end) {
  answering_ = std::make_unique<AnsweringPlatform>(back_end, static_cast<AnswerFilter&>(*this));
  return answering_->platform();
}

bool LaunchReplay::playing() const {
  return !mismatch_ && have_frame_;
}

bool LaunchReplay::stopped_short() const {
  return !mismatch_ && !have_frame_ && played_ < until_ &&
         reader_.problem() != RecordingProblem::none;
}

// Frame 0 is the game's building, before its first frame.
void LaunchReplay::differ(std::string what, std::vector<std::string> fields) {
  if (mismatch_) return;
  // played_ counts finished frames: after 4, a difference inside the next is frame 5. after_frame
  // has already counted its frame, so nothing is added there.
  mismatch_ = ReplayMismatch{played_ + (in_frame_ ? 1 : 0), std::move(what), std::move(fields)};
}

PlatformAnswer LaunchReplay::pass(PlatformAnswer from_back_end) {
  // Recorded answers serve the building and recorded frames only; a question between later frames
  // goes to the back end and uses none up.
  const bool answering = answers_ != nullptr && !mismatch_ && (in_frame_ || played_ == 0);
  if (!answering) return from_back_end;
  if (next_answer_ >= answers_->size()) {
    differ("the game asked for " + describe_question(from_back_end) +
           " where the recording has no more answers");
    return from_back_end;
  }
  const PlatformAnswer& recorded = (*answers_)[next_answer_];
  if (!recorded.asks_as(from_back_end)) {
    differ("the game asked for " + describe_question(from_back_end) +
           " where the recording answers " + describe_question(recorded));
    return from_back_end;
  }
  ++next_answer_;
  return recorded;
}

void LaunchReplay::before_frame(FrameInput& input) {
  in_frame_ = false;
  // pass notices a question too many; one too few shows only here, once building is over.
  if (!mismatch_ && played_ == 0 && next_answer_ != reader_.setup().size()) {
    differ("the game asked fewer questions while it was built than the recording answers");
  }
  if (!playing()) {
    // Needed when no frame was ever played: played_ is still 0, and pass would otherwise go on
    // answering from the setup.
    answers_ = nullptr;
    return;
  }
  // frame_ stays in place until the next swap, so answers_ can point into it while fetch fills
  // next_.
  std::swap(frame_, next_);
  input.microseconds = frame_.microseconds;
  input.events = frame_.events;
  answers_ = &frame_.answers;
  next_answer_ = 0;
  in_frame_ = true;
}

void LaunchReplay::after_frame(ZintraGame& game) {
  if (!in_frame_) return;
  in_frame_ = false;
  ++played_;
  if (mismatch_) return;
  if (next_answer_ != frame_.answers.size()) {
    differ("the game asked " + std::to_string(next_answer_) + " questions where the recording " +
           "answers " + std::to_string(frame_.answers.size()));
    return;
  }
  for (const PlatformAnswer& a : frame_.answers)
    last_[static_cast<std::size_t>(a.kind)] = a;
  if (frame_.checkpoint) check(*frame_.checkpoint, game);
  answers_ = nullptr;
  if (!mismatch_) fetch();
}

void LaunchReplay::check(const Checkpoint& recorded, ZintraGame& game) {
  ++checked_;
  const StateChecksum sum = state_checksum(game);
  if (sum.overall == recorded.overall) return;
  const std::vector<std::string> names = state_section_names(game);
  constexpr std::size_t most_named = 20;
  std::vector<std::string> fields;
  std::size_t more = 0;
  // Runs to the longer list, so a section on one side only is reported: with 5 here and 7
  // recorded, 5 and 6 are not in this state.
  for (std::size_t i = 0; i < std::max(names.size(), recorded.sections.size()); ++i) {
    const bool ours = i < sum.sections.size();
    const bool theirs = i < recorded.sections.size();
    if (ours && theirs && static_cast<std::uint8_t>(sum.sections[i]) == recorded.sections[i]) {
      continue;
    }
    // With 23 differences, 20 are named and the last entry says "and 3 more".
    if (fields.size() == most_named) {
      ++more;
      continue;
    }
    fields.push_back(ours ? names[i] : "section " + std::to_string(i) + " (not in this state)");
  }
  if (more > 0) fields.push_back("and " + std::to_string(more) + " more");
  // Only low bytes are recorded, so 0x1234 and 0x5634 look alike although the overall hash
  // differs.
  if (fields.empty()) fields.push_back("(the state differs, but no one section's short hash does)");
  differ("the game's state differs from the recording's checkpoint", std::move(fields));
}

std::optional<PlatformAnswer> LaunchReplay::last_answer(PlatformAnswer::Kind kind) const {
  return last_[static_cast<std::size_t>(kind)];
}

}  // namespace zintra
