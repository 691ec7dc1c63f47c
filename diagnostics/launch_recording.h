// A recording of a launch: what the back end handed the game, frame by frame, and checksums of
// the game's state to replay it against. Made by LaunchRecorder, read back by LaunchReplay.
//
// Format, version 1 (numbers are LEB128 varints, "signed" ones zigzag-coded first):
//   header:  "ZREC", version byte, platform byte (its low two bits the kind: 0 desktop,
//            1 android, 2 ios; +4 when it shares through web pages; +8 when it has a board server's
//            game services; +16 x (1 + the store's kind) when the store it opens is not its
//            kind's), first screen byte, the answers given while the game was built (an answer
//            list), check
//   frame:   tag byte: its top five bits the change of the frame's microseconds from the last
//            frame's (the first counts from 16667): 0 none, 1-28 a zigzag-coded number of
//            hundreds, 29 a signed number that follows; then as its low bits say:
//              0x01 input: count, events; an event is a byte (kind 0 press, 1 release,
//                   2 press anywhere; +4 when x and y follow as raw doubles, else as signed)
//              0x02 answers: an answer list; without the bit, the last frame's answers again
//              0x04 checkpoint: overall hash (8 bytes), section count, changed count, then each
//                   changed section's low hash byte, after its gap from the last changed one
//            then a check byte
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
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostics/platform_answer.h"
#include "game/screen_id.h"
#include "platform/input.h"
#include "platform/types.h"

namespace zintra {

inline constexpr std::uint8_t recording_version = 1;
inline constexpr int checkpoint_interval = 60;  // frames

struct RecordingHeader {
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

  void add(const RecordedFrame& frame);
  // Every byte so far, without the end.
  [[nodiscard]] const std::string& bytes() const { return bytes_; }
  // The whole recording, ended.
  [[nodiscard]] std::string finished() const;
  [[nodiscard]] std::uint64_t frames() const { return frames_; }

 private:
  void check_byte();
  void add_mark(const RecordingMark& mark);

  std::string bytes_;
  std::uint32_t crc_ = ~0u;  // the CRC-32 register
  std::size_t crc_upto_ = 0;
  std::uint64_t frames_ = 0;
  std::int64_t last_microseconds_ = 16667;
  std::string last_answers_;
  std::vector<std::uint8_t> last_sections_;
};

// A recording as far as it could be read. A damaged or cut-off one keeps the frames before the
// damage; error then says what is wrong and where.
struct ReadRecording {
  Recording recording;
  std::string error;
  bool cut_off = false;  // the bytes ended before the recording did
};

[[nodiscard]] ReadRecording read_recording(std::string_view bytes);

}  // namespace zintra
