// A recording of a launch: what the back end handed the game, frame by frame, and checksums of
// the game's state to replay it against. Made by LaunchRecorder, read back by RecordingReader.
//
// Format, version 2 (numbers are LEB128 varints, "signed" ones zigzag-coded first):
//   header:  "ZREC", version byte, the game's logic version (a number) and its files' content
//            hash (8 bytes), platform byte (its low two bits the kind: 0 desktop, 1 android,
//            2 ios; +4 when it shares through web pages; +8 when it has a board server's game
//            services; +16 x (1 + the store's kind) when the store it opens is not its kind's),
//            first screen byte, the answers given while the game was built (an answer list),
//            check
//   frame:   tag byte: its top five bits the change of the frame's microseconds from the last
//            frame's (the first counts from 16667): 0 none, 1-28 a zigzag-coded number of
//            hundreds, 29 a signed number that follows; then as its low bits say:
//              0x01 input: count, events; an event is a byte (kind 0 press, 1 release,
//                   2 press anywhere; +4 when x and y follow as raw doubles, else as signed)
//              0x02 answers: an answer list; without the bit, the last frame's answers again
//              0x04 checkpoint: overall hash (8 bytes), section count, changed count, then each
//                   changed section's low hash byte, after its gap from the last changed one
//            then a check byte. Tags 0xF1 to 0xFE (time codes 30 and 31) are no frame's: they
//            are kept for records of other kinds.
//   mark:    0xF0 (a time code no frame uses), the mark's kind byte (1 pause: microseconds;
//            2 run: a text of at most 64 bytes), a check byte; it belongs to the frame after it
//   end:     0xFF, frame count, the CRC-32 of every byte before the 0xFF (4 bytes)
//   answer list: count, then answers: kind byte, then by kind: display size (signed width,
//            height), multisampling (signed sum), sign-in (byte), is_playing (sound, byte),
//            storage read (name, status byte, text for found or unreadable), storage write
//            (name, byte), seed (8 bytes); names and texts are a length and bytes
//   check byte: the low byte of the CRC-32 of every byte before it, so a changed byte shows in
//            the frame that holds it.
// A frame with nothing new is a tag and a check byte.
//
// Bounds, kept by the writer and the reader alike: a frame's time is 0 to a week, and so is a
// pause; a frame (and the header) takes at most most_frame_bytes, with at most most_frame_items
// events, as many answers and as many marks; a checkpoint has at most most_checkpoint_sections
// sections; a whole recording is at most most_recording_bytes. A reader refuses anything past them,
// so a file's memory stays bounded whatever it says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/screen_id.h"
#include "diagnostics/platform_answer.h"
#include "platform/input.h"
#include "platform/types.h"

namespace zintra {

// The file's layout. A reader takes only its own.
inline constexpr std::uint8_t recording_version = 2;
// Bump this by one whenever the game's logic or the state checksum changes, so that a recording
// made before says it comes from another version of the game instead of differing at a
// checkpoint. This one line is all a bump takes.
inline constexpr std::uint32_t game_logic_version = 2;
inline constexpr int checkpoint_interval = 60;  // frames

inline constexpr std::int64_t most_frame_microseconds = 7LL * 24 * 3600 * 1'000'000;
inline constexpr std::size_t most_frame_bytes = std::size_t{8} << 20;
inline constexpr std::size_t most_frame_items = 4096;
// Caught circuits stay on the field, about a dozen sections each: a recording as long as the
// recorder writes holds some 2.5 million sections at its end, well under this.
inline constexpr std::size_t most_checkpoint_sections = std::size_t{1} << 22;
// What the recorder writes at most: it stops adding frames at its limit (most_recorded_bytes),
// past which one frame and the end mark may still go.
inline constexpr std::size_t most_recorded_bytes = std::size_t{64} << 20;
inline constexpr std::size_t most_recording_bytes = most_recorded_bytes + most_frame_bytes + 32;

struct RecordingHeader {
  std::uint32_t logic_version = game_logic_version;
  std::uint64_t content_hash = 0;  // of the game's files, GameFiles::content_hash
  PlatformKind kind = PlatformKind::desktop;
  ScreenId first = ScreenId::loading_screen;
  // The platform's other traits, which the replay's platform must share (Platform).
  bool shares_on_web = false;
  std::optional<PlatformKind> store;
  bool board_services = false;

  bool operator==(const RecordingHeader&) const = default;
};

struct Checkpoint {
  std::uint64_t overall = 0;
  std::vector<std::uint8_t> sections;  // the low byte of each section's hash
};

// What the page noted beside a frame, for the board server; the game never reads it.
struct RecordingMark {
  enum class Kind : std::uint8_t { pause = 1, run = 2 };
  Kind kind = Kind::pause;
  std::int64_t microseconds = 0;  // a pause: how long the page was hidden
  std::string run_id;             // a run: the server's id for the latest run begun

  bool operator==(const RecordingMark&) const = default;
};
inline constexpr std::size_t max_run_id_bytes = 64;

struct RecordedFrame {
  std::int64_t microseconds = 16667;
  std::vector<RecordingMark> marks;
  std::vector<InputEvent> events;
  std::vector<PlatformAnswer> answers;
  std::optional<Checkpoint> checkpoint;
};

struct Recording {
  RecordingHeader header;
  std::vector<PlatformAnswer> setup;  // asked while the game was being built
  std::vector<RecordedFrame> frames;  // frame 1 first
};

class RecordingWriter {
 public:
  RecordingWriter(const RecordingHeader& header, const std::vector<PlatformAnswer>& setup);

  // False, with nothing added, for a frame past the format's bounds.
  bool add(const RecordedFrame& frame);
  // The bytes not taken yet, without the end.
  [[nodiscard]] const std::string& bytes() const { return bytes_; }
  // Every byte written so far, taken or not.
  [[nodiscard]] std::size_t size() const { return taken_ + bytes_.size(); }
  // The bytes not taken yet, handed over: a recording written out as it goes.
  [[nodiscard]] std::string take();
  // What ends the recording after the bytes so far.
  [[nodiscard]] std::string end_mark() const;
  // The bytes not taken, ended: the whole recording when nothing was taken.
  [[nodiscard]] std::string finished() const;
  [[nodiscard]] std::uint64_t frames() const { return frames_; }

 private:
  void check_byte();
  void add_mark(const RecordingMark& mark);

  std::string bytes_;
  std::size_t taken_ = 0;
  std::uint32_t crc_ = ~0u;  // the CRC-32 register, over every byte but those from crc_upto_
  std::size_t crc_upto_ = 0;
  std::uint64_t frames_ = 0;
  std::int64_t last_microseconds_ = 16667;  // what the first frame counts from
  std::string last_answers_;
  std::vector<std::uint8_t> last_sections_;
};

}  // namespace zintra
