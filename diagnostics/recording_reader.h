// Reads a recording a frame at a time from any ByteSource, holding one frame and the state the
// format carries from frame to frame (the last answers, the last checkpoint's sections), so its
// memory stays bounded whatever the bytes say. Recordings come from anyone: every bound of the
// format (launch_recording.h) is checked, and at the first byte that breaks one the reader stops
// and says what and where.
//
//   StringSource bytes(text);             // or any ByteSource: a file, a socket
//   RecordingReader reader(bytes, this_build_content_hash);
//   if (!reader.read_header()) return reader.error();
//   RecordedFrame frame;
//   while (reader.next(frame) == RecordingReader::Step::frame) use(frame);
//   if (reader.problem() != RecordingProblem::none) return reader.error();
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/byte_source.h"
#include "diagnostics/launch_recording.h"

namespace zintra {

enum class RecordingProblem {
  none,
  not_a_recording,  // it does not start as one
  other_version,    // of another format, or made by another version of the game
  damaged,          // a byte no writer makes, or a check that fails
  cut_off,          // it ends before its end mark
  too_large,        // past the bounds of any recording
};

class RecordingReader {
 public:
  enum class Step { frame, end, stopped };
  // skip takes every check byte and the end's CRC as right: a fuzzer's changes then reach what
  // the checks guard. Nothing else reads that way.
  enum class Checks { verify, skip };

  // With content_hash, a recording of other game files is another version.
  explicit RecordingReader(ByteSource& source,
                           std::optional<std::uint64_t> content_hash = std::nullopt,
                           std::uint64_t most_bytes = most_recording_bytes,
                           Checks checks = Checks::verify);

  // The header and the setup's answers; false when they are not there whole, with problem()
  // and error() saying why.
  [[nodiscard]] bool read_header();
  [[nodiscard]] const RecordingHeader& header() const { return header_; }
  [[nodiscard]] const std::vector<PlatformAnswer>& setup() const { return setup_; }

  // The next frame into `frame` (its buffers are reused), with the marks before it; end after
  // the end mark, whole; stopped at a problem, and for good after either.
  [[nodiscard]] Step next(RecordedFrame& frame);
  // The frames read whole so far.
  [[nodiscard]] std::uint64_t frames_read() const { return frames_; }
  [[nodiscard]] RecordingProblem problem() const { return problem_; }
  // What the problem is and where, in words; empty without one.
  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  bool refill();
  [[nodiscard]] bool at_end();
  std::uint8_t byte();
  std::uint64_t fixed(int count);
  std::uint64_t unsigned_number();
  std::int64_t signed_number();
  std::size_t count(std::size_t most, const char* what);
  std::string text();
  int small(std::int64_t v);
  void fail(RecordingProblem problem, std::string why);
  void check();

  PlatformAnswer answer();
  void answers(std::vector<PlatformAnswer>& out);
  InputEvent event();
  RecordingMark mark();
  void checkpoint(Checkpoint& out);
  void frame_time(std::uint8_t tag);
  bool end_mark(std::uint32_t crc_before);
  void frame_failed();

  ByteSource& source_;
  std::optional<std::uint64_t> content_hash_;
  std::uint64_t most_bytes_;
  Checks checks_;
  std::vector<char> buffer_;
  std::size_t at_ = 0;
  std::size_t filled_ = 0;
  std::uint64_t consumed_ = 0;
  std::size_t frame_left_ = 0;  // bytes the current frame (or the header) may still take
  std::uint32_t crc_ = ~0u;     // over every byte consumed
  std::string why_;             // the first failure, before it is put in words
  RecordingProblem failed_ = RecordingProblem::none;

  bool header_read_ = false;
  bool ended_ = false;
  RecordingHeader header_;
  std::vector<PlatformAnswer> setup_;
  std::uint64_t frames_ = 0;
  std::int64_t microseconds_ = 0;
  std::vector<PlatformAnswer> last_answers_;
  std::vector<std::uint8_t> sections_;
  RecordingProblem problem_ = RecordingProblem::none;
  std::string error_;
};

// A whole recording already in memory, read at once (tests, small tools): the frames before
// any problem, and the problem.
struct ReadRecording {
  Recording recording;
  RecordingProblem problem = RecordingProblem::none;
  std::string error;
};

[[nodiscard]] ReadRecording read_recording(
    std::string_view bytes, std::optional<std::uint64_t> content_hash = std::nullopt);

}  // namespace zintra
