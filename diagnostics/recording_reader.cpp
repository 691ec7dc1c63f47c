/*
 * Parses a byte stream into a header, setup answers and frames. Every read goes through byte() or
 * text()'s bulk path, which keep the same counts and the same running CRC. The first failure is
 * latched in failed_, after which reads give zeros and consume nothing, so parsing code may run on
 * and test the latch once per record. read_header(), end_mark() and frame_failed() turn the latch
 * into the public problem_ and error_. Time, answers and checkpoint sections carry over from frame
 * to frame, so frames can only be read in order.
 */
#include "diagnostics/recording_reader.h"

#include <cinttypes>
#include <cstdio>
#include <limits>
#include <utility>

#include "diagnostics/double_bits.h"
#include "diagnostics/recording_codec.h"
#include "diagnostics/string_source.h"
#include "platform/storage.h"

namespace zintra {
namespace {

using namespace recording_codec;
using StorageStatus = StorageRead::Status;

constexpr std::size_t buffer_size = std::size_t{64} << 10;

// False for a byte no writer makes.
bool read_platform_byte(std::uint8_t in, RecordingHeader& header) {
  // The low two bits are the kind, the next two are flags, and the top four are the store plus
  // one, with 0 for no store. So 0x2D splits into kind 1, both flags set and store 2, which is
  // kept as platform 1.
  const int kind = in & kind_mask;
  const int store = in >> store_shift;
  const int last = static_cast<int>(PlatformKind::ios);
  if (kind > last || store > last + 1) return false;
  header.kind = static_cast<PlatformKind>(kind);
  header.shares_on_web = (in & web_sharing_bit) != 0;
  header.board_services = (in & board_bit) != 0;
  if (store > 0) header.store = static_cast<PlatformKind>(store - 1);
  return true;
}

std::string hex(std::uint64_t v) {
  // Sixteen digits and the terminating zero.
  char out[17];
  std::snprintf(out, sizeof out, "%016" PRIx64, v);
  return out;
}

}  // namespace

RecordingReader::RecordingReader(ByteSource& source, std::optional<std::uint64_t> content_hash,
                                 std::uint64_t most_bytes, Checks checks)
    : source_(source), content_hash_(content_hash), most_bytes_(most_bytes), checks_(checks) {}

// Overwrites buffer_, so it may run only when all of it is used up. A read of nothing leaves at_
// and filled_ equal, which is what at_end() tests.
bool RecordingReader::refill() {
  if (failed_ != RecordingProblem::none) return false;
  buffer_.resize(buffer_size);
  at_ = 0;
  filled_ = source_.read(buffer_.data(), buffer_.size());
  return filled_ > 0;
}

// This may read from the source and replace the buffer, so no view into buffer_ may be kept across
// a call.
bool RecordingReader::at_end() {
  return at_ == filled_ && !refill();
}

void RecordingReader::fail(RecordingProblem problem, std::string why) {
  // Later failures are mostly consequences of the zeros that follow the first, so only the first
  // is kept.
  if (failed_ != RecordingProblem::none) return;
  failed_ = problem;
  why_ = std::move(why);
  // Emptying the buffer, with refill() refusing from now on, makes at_end() true and shuts
  // text()'s bulk path.
  at_ = filled_ = 0;
}

std::uint8_t RecordingReader::byte() {
  if (failed_ != RecordingProblem::none) return 0;
  // Both limits are tested before at_end(), so the source is not asked for bytes beyond them. A
  // recording of exactly most_bytes_ bytes still passes; only a request for one more fails.
  if (consumed_ >= most_bytes_) {
    fail(RecordingProblem::too_large,
         "it is larger than a recording can be, " + std::to_string(most_bytes_) + " bytes");
    return 0;
  }
  if (frame_left_ == 0) {
    fail(RecordingProblem::damaged, "it holds more than a frame can");
    return 0;
  }
  if (at_end()) {
    // A source gives no bytes both at its end and on an error; failure() tells the two apart.
    if (const std::optional<std::string> why = source_.failure()) {
      fail(RecordingProblem::damaged, "cannot read on: " + *why);
    } else {
      fail(RecordingProblem::cut_off, "cut off");
    }
    return 0;
  }
  const auto b = static_cast<std::uint8_t>(buffer_[at_++]);
  ++consumed_;
  --frame_left_;
  // Check bytes enter the register too, so each check and the end mark's CRC cover everything
  // before them.
  crc_ = crc_update(crc_, b);
  return b;
}

// Low byte first: the bytes 01 02 give 0x0201. The shift allows a count of 8 at most.
std::uint64_t RecordingReader::fixed(int count) {
  std::uint64_t v = 0;
  for (int i = 0; i < count; ++i)
    v |= static_cast<std::uint64_t>(byte()) << (8 * i);
  return v;
}

// Seven bits a byte, lowest first, with the top bit set while more follow: 0x96 0x01 is 22 + (1 <<
// 7) = 150. Ten bytes are the most it takes. After a failure byte() gives 0, which has no top bit
// and so ends the loop.
std::uint64_t RecordingReader::unsigned_number() {
  std::uint64_t v = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    const std::uint8_t b = byte();
    v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) return v;
  }
  fail(RecordingProblem::damaged, "a number runs too long");
  return 0;
}

std::int64_t RecordingReader::signed_number() {
  return unzigzag(unsigned_number());
}

// Gives 0 when the number is over the bound, so a caller's loop then does not run at all.
std::size_t RecordingReader::count(std::size_t most, const char* what) {
  const std::uint64_t n = unsigned_number();
  if (n > most) {
    fail(RecordingProblem::damaged, std::string("more ") + what + " than a frame can hold");
    return 0;
  }
  return static_cast<std::size_t>(n);
}

std::string RecordingReader::text() {
  const std::uint64_t n = unsigned_number();
  // Checked before anything is stored, so a false length cannot make the string grow. It also
  // keeps the subtraction from frame_left_ below from wrapping.
  if (n > frame_left_) {
    fail(RecordingProblem::damaged, "a text runs past what a frame can hold");
    return {};
  }
  std::string out;
  while (out.size() < n && failed_ == RecordingProblem::none) {
    // The buffer is used up: byte() refills it and delivers one character, and the next round
    // copies the rest in bulk.
    if (at_ == filled_) {
      out.push_back(static_cast<char>(byte()));
      continue;
    }
    const std::size_t take = std::min<std::size_t>(n - out.size(), filled_ - at_);
    const std::string_view piece(buffer_.data() + at_, take);
    // The piece would cross the size limit, so go byte by byte and let byte() fail at the exact
    // place.
    if (consumed_ + take > most_bytes_) {
      out.push_back(static_cast<char>(byte()));
      continue;
    }
    out += piece;
    crc_ = crc_update(crc_, piece);
    at_ += take;
    consumed_ += take;
    frame_left_ -= take;
  }
  return out;
}

int RecordingReader::small(std::int64_t v) {
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
    fail(RecordingProblem::damaged, "a number is out of range");
    return 0;
  }
  return static_cast<int>(v);
}

// The check byte: the low byte of the CRC of every byte before it.
void RecordingReader::check() {
  // Taken before byte() runs, since that call feeds the check byte itself into crc_. With
  // Checks::skip the byte is still consumed, so the layout stays in step.
  const auto expected = static_cast<std::uint8_t>(~crc_ & 0xFF);
  if (byte() != expected && checks_ == Checks::verify) {
    fail(RecordingProblem::damaged, "its check byte does not match");
  }
}

PlatformAnswer RecordingReader::answer() {
  using Kind = PlatformAnswer::Kind;
  PlatformAnswer a;
  const std::uint8_t kind = byte();
  // A failed byte() gives 0 and lands here as well; fail() then keeps the earlier reason.
  if (kind < 1 || kind > PlatformAnswer::last_kind) {
    fail(RecordingProblem::damaged, "an unknown answer");
    return a;
  }
  a.kind = static_cast<Kind>(kind);
  const auto flag = [this] {
    const std::uint8_t b = byte();
    if (b > 1) fail(RecordingProblem::damaged, "a flag is neither 0 nor 1");
    return b;
  };
  switch (a.kind) {
    case Kind::output_size:
      a.size.width = small(signed_number());
      a.size.height = small(signed_number());
      break;
    case Kind::multisampling:
      a.value = small(signed_number());
      break;
    case Kind::signed_in:
      a.value = flag();
      break;
    case Kind::storage_write:
      a.name = text();
      a.value = flag();
      break;
    case Kind::is_playing: {
      const std::uint64_t sound = unsigned_number();
      // The reading goes on after this failure, harmlessly: the flag comes back as 0 and the
      // caller sees failed_.
      if (sound > std::numeric_limits<SoundId>::max()) {
        fail(RecordingProblem::damaged, "a sound is out of range");
      }
      a.key = static_cast<std::int64_t>(sound);
      a.value = flag();
      break;
    }
    case Kind::storage_read: {
      a.name = text();
      const std::uint8_t status = byte();
      if (status > static_cast<std::uint8_t>(StorageStatus::unreadable)) {
        fail(RecordingProblem::damaged, "an unknown storage status");
      }
      a.value = status;
      // A missing file has neither contents nor an error, so no text follows its status.
      if (status != static_cast<std::uint8_t>(StorageStatus::missing)) a.text = text();
      break;
    }
    case Kind::seed:
      a.seed = fixed(8);
      break;
  }
  return a;
}

void RecordingReader::answers(std::vector<PlatformAnswer>& out) {
  out.clear();
  // A count of 0 is a real, empty list, unlike a frame without the answers bit, which repeats the
  // previous list.
  const std::size_t n = count(most_frame_items, "answers");
  for (std::size_t i = 0; i < n && failed_ == RecordingProblem::none; ++i)
    out.push_back(answer());
}

InputEvent RecordingReader::event() {
  InputEvent e;
  const std::uint8_t b = byte();
  // The low two bits are the kind, 0 to 2, the next bit marks raw coordinates, and the rest must
  // be clear: 0x05 is kind 1 with raw coordinates, while 0x03 and 0x08 are refused.
  if ((b & 3) > 2 || (b & ~7) != 0) {
    fail(RecordingProblem::damaged, "an unknown input event");
    return e;
  }
  e.kind = static_cast<InputEvent::Kind>(b & 3);
  // Raw coordinates are the eight-byte patterns of the doubles. The others are zigzag-coded whole
  // numbers, so -3 is stored as 5.
  if ((b & raw_coordinates) != 0) {
    e.x = double_of(fixed(8));
    e.y = double_of(fixed(8));
  } else {
    e.x = static_cast<double>(signed_number());
    e.y = static_cast<double>(signed_number());
  }
  return e;
}

// Only the changed sections are in the file; the rest are the last checkpoint's.
void RecordingReader::checkpoint(Checkpoint& out) {
  out.overall = fixed(8);
  const std::uint64_t sections = unsigned_number();
  if (sections > most_checkpoint_sections) {
    fail(RecordingProblem::damaged, "a checkpoint has more sections than the game has");
  }
  if (failed_ != RecordingProblem::none) return;
  // Sections kept from the last checkpoint hold their values, added ones start at 0, and surplus
  // ones are dropped.
  sections_.resize(static_cast<std::size_t>(sections), 0);
  const std::uint64_t changed = unsigned_number();
  if (changed > sections) fail(RecordingProblem::damaged, "more changed sections than sections");
  std::size_t next = 0;
  for (std::uint64_t k = 0; k < changed && failed_ == RecordingProblem::none; ++k) {
    // Each gap counts the unchanged sections skipped since the last changed one. With five
    // sections of which 1 and 4 changed, the gaps are 1 and 2: next goes to 1, then 2 after the
    // write, then 4.
    const std::uint64_t gap = unsigned_number();
    // next never exceeds sections, so the subtraction cannot wrap, whereas adding a huge gap to
    // next could. Once next equals sections, every gap is refused.
    if (gap >= sections - next) {
      fail(RecordingProblem::damaged, "a section past the last");
      break;
    }
    next += static_cast<std::size_t>(gap);
    sections_[next] = byte();
    ++next;
  }
  out.sections = sections_;
}

RecordingMark RecordingReader::mark() {
  RecordingMark out;
  const std::uint8_t kind = byte();
  // out.kind is not set here, so this branch relies on a new RecordingMark starting out as a
  // pause.
  if (kind == static_cast<std::uint8_t>(RecordingMark::Kind::pause)) {
    const std::uint64_t us = unsigned_number();
    if (us > static_cast<std::uint64_t>(most_frame_microseconds)) {
      fail(RecordingProblem::damaged, "a pause is out of range");
    }
    out.microseconds = static_cast<std::int64_t>(us);
  } else if (kind == static_cast<std::uint8_t>(RecordingMark::Kind::run)) {
    out.kind = RecordingMark::Kind::run;
    const std::uint64_t n = unsigned_number();
    if (n > max_run_id_bytes) {
      fail(RecordingProblem::damaged, "a run id is too long");
      return out;
    }
    for (std::uint64_t i = 0; i < n && failed_ == RecordingProblem::none; ++i)
      out.run_id.push_back(static_cast<char>(byte()));
  } else {
    fail(RecordingProblem::damaged, "an unknown mark");
  }
  return out;
}

// A back end hands the game a time from 0 up; a week per frame is the format's bound.
void RecordingReader::frame_time(std::uint8_t tag) {
  const std::uint8_t time = tag >> time_shift;
  std::int64_t change = 0;
  if (time == time_follows) {
    change = signed_number();
  } else if (time <= most_hundreds) {
    // Code 3 unzigzags to -2, which is 200 microseconds less than the frame before; code 28 is the
    // largest step up, 1400.
    change = unzigzag(time) * 100;
  } else {
    // Codes 30 and 31 are left over for the mark and end tags, 0xF0 and 0xFF, which next() takes
    // out before calling this.
    fail(RecordingProblem::damaged, "an unknown record");
    return;
  }
  // The change is bounded first, so that the sums after it cannot overflow.
  if (change < -most_frame_microseconds || change > most_frame_microseconds ||
      microseconds_ + change < 0 || microseconds_ + change > most_frame_microseconds) {
    fail(RecordingProblem::damaged, "a frame's time is out of range");
    return;
  }
  microseconds_ += change;
}

bool RecordingReader::read_header() {
  // The header is read once; a later call only reports whether any problem has come up since, in
  // the header or in a frame.
  if (header_read_) return problem_ == RecordingProblem::none;
  header_read_ = true;
  frame_left_ = most_frame_bytes;
  for (const char m : magic) {
    if (byte() != static_cast<std::uint8_t>(m)) {
      // The start of the mark and then nothing is a recording cut short; nothing at all is not.
      if (failed_ == RecordingProblem::cut_off && consumed_ > 0) {
        problem_ = RecordingProblem::cut_off;
        error_ = "the recording is cut off inside its header";
        return false;
      }
      problem_ = RecordingProblem::not_a_recording;
      error_ = "not a Zintra recording (it does not start with ZREC)";
      return false;
    }
  }
  const std::uint8_t version = byte();
  // Without the failed_ test, a recording that ends here would read as version 0 and be reported
  // as another format. A true mismatch returns at once, as the bytes after it may be laid out
  // differently.
  if (failed_ == RecordingProblem::none && version != recording_version) {
    problem_ = RecordingProblem::other_version;
    error_ = "a recording of format version " + std::to_string(version) +
             "; this build reads version " + std::to_string(recording_version);
    return false;
  }
  const std::uint64_t logic = unsigned_number();
  header_.content_hash = fixed(8);
  // Without a content_hash_ only the logic version has to match. This is judged before the
  // header's check byte is reached.
  if (failed_ == RecordingProblem::none &&
      (logic != game_logic_version || (content_hash_ && *content_hash_ != header_.content_hash))) {
    problem_ = RecordingProblem::other_version;
    error_ = "a recording made by another version of the game (logic version " +
             std::to_string(logic) + ", files " + hex(header_.content_hash) +
             "); this build is logic version " + std::to_string(game_logic_version) +
             (content_hash_ ? ", files " + hex(*content_hash_) : std::string());
    return false;
  }
  header_.logic_version = static_cast<std::uint32_t>(logic);
  const std::uint8_t platform = byte();
  const std::uint8_t first = byte();
  if (!read_platform_byte(platform, header_) || first >= screen_count) {
    fail(RecordingProblem::damaged, "an unknown platform or screen");
  }
  // Keeps an out-of-range byte from being cast to a ScreenId.
  header_.first =
      failed_ == RecordingProblem::none ? static_cast<ScreenId>(first) : ScreenId::loading_screen;
  // The setup's answers go into their own list. last_answers_ stays empty, so a first frame
  // without the answers bit has none.
  answers(setup_);
  check();
  if (failed_ != RecordingProblem::none) {
    const bool cut = failed_ == RecordingProblem::cut_off;
    problem_ = failed_ == RecordingProblem::too_large || cut ? failed_ : RecordingProblem::damaged;
    error_ = cut ? "the recording is cut off inside its header"
                 : "the recording's header is damaged or cut off (" + why_ + ")";
    return false;
  }
  // The first frame's change counts from this time, so a first frame of exactly 16667 microseconds
  // has time code 0.
  microseconds_ = first_microseconds;
  return true;
}

bool RecordingReader::end_mark(std::uint32_t crc_before) {
  const std::uint64_t count = unsigned_number();
  const std::uint64_t stored = fixed(4);
  // The stored CRC covers everything before the end tag, hence crc_before and not crc_. at_end()
  // comes last: bytes after the end mark make it damaged too.
  const bool whole = failed_ == RecordingProblem::none && count == frames_ &&
                     (stored == (~crc_before & 0xFFFFFFFFu) || checks_ == Checks::skip) && at_end();
  if (!whole) {
    problem_ = failed_ == RecordingProblem::too_large ? failed_ : RecordingProblem::damaged;
    error_ = "the recording's end mark is damaged or cut off (after frame " +
             std::to_string(frames_) + ")";
    return false;
  }
  return true;
}

void RecordingReader::frame_failed() {
  // frames_ counts whole frames and messages number them from 1, so a failure after 11 whole
  // frames is in frame 12.
  const std::string number = std::to_string(frames_ + 1);
  problem_ = failed_;
  switch (failed_) {
    case RecordingProblem::cut_off:
      error_ = "the recording is cut off after frame " + std::to_string(frames_) + " (frame " +
               number + " is incomplete or damaged)";
      break;
    case RecordingProblem::too_large:
      error_ = "the recording is too large: " + why_ + " (in frame " + number + ")";
      break;
    default:
      error_ = "the recording is damaged in frame " + number + " (" + why_ + ")";
      break;
  }
}

RecordingReader::Step RecordingReader::next(RecordedFrame& frame) {
  // Reads the header itself if the caller has not. After the end or a problem, each further call
  // gives the same step again without reading.
  if (!read_header() || ended_ || problem_ != RecordingProblem::none) {
    return ended_ ? Step::end : Step::stopped;
  }
  frame_left_ = most_frame_bytes;
  // The bytes run out exactly between two frames: nothing is half read, but without an end mark
  // the recording is not whole.
  if (at_end()) {
    problem_ = RecordingProblem::cut_off;
    error_ =
        "the recording is cut off after frame " + std::to_string(frames_) + " (it has no end mark)";
    return Step::stopped;
  }
  // Kept before the tag is read, because the end mark's CRC leaves its own tag out. It is taken
  // again after each mark, as the end tag may follow one.
  std::uint32_t crc_before = crc_;
  std::uint8_t tag = byte();
  frame.marks.clear();
  while (tag == mark_tag && failed_ == RecordingProblem::none) {
    if (frame.marks.size() == most_frame_items) {
      fail(RecordingProblem::damaged, "more marks than a frame can hold");
      break;
    }
    frame.marks.push_back(mark());
    check();
    if (failed_ != RecordingProblem::none) break;
    if (at_end()) {
      fail(RecordingProblem::cut_off, "cut off");
      break;
    }
    crc_before = crc_;
    tag = byte();
  }
  if (failed_ != RecordingProblem::none) {
    frame_failed();
    return Step::stopped;
  }
  // Marks before the end mark are in frame.marks by now, while the frame's other fields still hold
  // what they had before this call.
  if (tag == end_tag) {
    if (!end_mark(crc_before)) return Step::stopped;
    ended_ = true;
    return Step::end;
  }
  frame_time(tag);
  frame.microseconds = microseconds_;
  frame.events.clear();
  if ((tag & input_bit) != 0) {
    const std::size_t n = count(most_frame_items, "input events");
    for (std::size_t i = 0; i < n && failed_ == RecordingProblem::none; ++i)
      frame.events.push_back(event());
  }
  // Without the bit, the frame has the same answers as the one before it.
  if ((tag & answers_bit) != 0) answers(last_answers_);
  frame.answers = last_answers_;
  if ((tag & checkpoint_bit) != 0) {
    checkpoint(frame.checkpoint.emplace());
  } else {
    frame.checkpoint.reset();
  }
  check();
  // One test covers all the reads since the tag. On a stop the frame may be partly filled and must
  // not be used, and frames_ does not count it.
  if (failed_ != RecordingProblem::none) {
    frame_failed();
    return Step::stopped;
  }
  ++frames_;
  return Step::frame;
}

ReadRecording read_recording(std::string_view bytes, std::optional<std::uint64_t> content_hash) {
  ReadRecording out;
  StringSource source(bytes);
  RecordingReader reader(source, content_hash);
  if (reader.read_header()) {
    out.recording.header = reader.header();
    out.recording.setup = reader.setup();
    RecordedFrame frame;
    // The loop copies each frame, since next() reuses the one it fills. The problem and error are
    // taken afterwards either way, so a failed header is reported too.
    while (reader.next(frame) == RecordingReader::Step::frame)
      out.recording.frames.push_back(frame);
  }
  out.problem = reader.problem();
  out.error = reader.error();
  return out;
}

}  // namespace zintra
