#include "diagnostics/launch_recording.h"

#include "diagnostics/double_bits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/storage.h"

namespace zintra {
namespace {

using StorageStatus = StorageRead::Status;

constexpr std::string_view magic = "ZREC";
constexpr std::uint8_t end_tag = 0xFF;
constexpr std::uint8_t mark_tag = 0xF0;
constexpr std::uint8_t input_bit = 0x01;
constexpr std::uint8_t answers_bit = 0x02;
constexpr std::uint8_t checkpoint_bit = 0x04;
// The tag's top five bits say how the frame's time changed: 0 not at all, 1 to 28 by a
// zigzag-coded number of 100 microseconds (browsers give times in those steps), 29 by the
// zigzag-coded microseconds that follow.
constexpr int time_shift = 3;
constexpr std::uint8_t most_hundreds = 28;
constexpr std::uint8_t time_follows = 29;

std::uint64_t zigzag(std::int64_t v) {
  return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}

std::int64_t unzigzag(std::uint64_t v) {
  return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}
constexpr std::uint8_t raw_coordinates = 0x04;

constexpr std::array<std::uint32_t, 256> crc_table = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k)
      c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}();

// The running CRC-32 register (inverted); ~register is the CRC of the bytes so far.
std::uint32_t crc_update(std::uint32_t reg, std::string_view bytes) {
  for (const char c : bytes)
    reg = crc_table[(reg ^ static_cast<unsigned char>(c)) & 0xFF] ^ (reg >> 8);
  return reg;
}

void put_byte(std::string& out, std::uint64_t b) {
  out.push_back(static_cast<char>(static_cast<std::uint8_t>(b)));
}

void put_unsigned(std::string& out, std::uint64_t v) {
  while (v >= 0x80) {
    put_byte(out, (v & 0x7F) | 0x80);
    v >>= 7;
  }
  put_byte(out, v);
}

void put_signed(std::string& out, std::int64_t v) {
  put_unsigned(out, zigzag(v));
}

void put_fixed(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    put_byte(out, v >> (8 * i));
}

void put_text(std::string& out, std::string_view text) {
  put_unsigned(out, text.size());
  out += text;
}

bool whole(double v) {
  return std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 2147483648.0;
}

void put_event(std::string& out, const InputEvent& e) {
  const auto kind = static_cast<std::uint8_t>(e.kind);
  if (whole(e.x) && whole(e.y)) {
    put_byte(out, kind);
    put_signed(out, static_cast<std::int64_t>(e.x));
    put_signed(out, static_cast<std::int64_t>(e.y));
  } else {
    put_byte(out, kind | raw_coordinates);
    put_fixed(out, bits_of(e.x), 8);
    put_fixed(out, bits_of(e.y), 8);
  }
}

void put_answer(std::string& out, const PlatformAnswer& a) {
  using Kind = PlatformAnswer::Kind;
  put_byte(out, static_cast<std::uint8_t>(a.kind));
  switch (a.kind) {
    case Kind::output_size:
      put_signed(out, a.size.width);
      put_signed(out, a.size.height);
      break;
    case Kind::multisampling:
      put_signed(out, a.value);
      break;
    case Kind::signed_in:
    case Kind::storage_write:
      if (a.kind == Kind::storage_write) put_text(out, a.name);
      put_byte(out, a.value != 0 ? 1 : 0);
      break;
    case Kind::is_playing:
      put_unsigned(out, static_cast<std::uint64_t>(a.key));
      put_byte(out, a.value != 0 ? 1 : 0);
      break;
    case Kind::storage_read:
      put_text(out, a.name);
      put_byte(out, static_cast<std::uint64_t>(a.value));
      if (a.value != static_cast<std::int64_t>(StorageStatus::missing)) put_text(out, a.text);
      break;
    case Kind::seed:
      put_fixed(out, a.seed, 8);
      break;
  }
}

void put_answers(std::string& out, const std::vector<PlatformAnswer>& answers) {
  put_unsigned(out, answers.size());
  for (const PlatformAnswer& a : answers)
    put_answer(out, a);
}

void put_checkpoint(std::string& out, const Checkpoint& c, std::vector<std::uint8_t>& last) {
  put_fixed(out, c.overall, 8);
  put_unsigned(out, c.sections.size());
  last.resize(c.sections.size(), 0);
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < c.sections.size(); ++i) {
    if (c.sections[i] != last[i]) changed.push_back(i);
  }
  put_unsigned(out, changed.size());
  std::size_t next = 0;
  for (const std::size_t i : changed) {
    put_unsigned(out, i - next);
    put_byte(out, c.sections[i]);
    next = i + 1;
  }
  last = c.sections;
}

// Reads what the writer puts; any read past the end or out of range fails the cursor, and the
// first failure's reason is kept.
class Cursor {
 public:
  static constexpr const char* cut_off = "cut off";

  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

  [[nodiscard]] bool ok() const { return problem_.empty(); }
  [[nodiscard]] const std::string& problem() const { return problem_; }
  [[nodiscard]] bool ran_out() const { return problem_ == cut_off; }
  [[nodiscard]] bool at_end() const { return at_ >= bytes_.size(); }
  [[nodiscard]] std::size_t at() const { return at_; }
  [[nodiscard]] std::string_view upto(std::size_t end) const { return bytes_.substr(0, end); }
  void fail(std::string why) {
    if (problem_.empty()) problem_ = std::move(why);
    at_ = bytes_.size();
  }

  std::uint8_t byte() {
    if (at_end()) {
      fail(cut_off);
      return 0;
    }
    return static_cast<std::uint8_t>(bytes_[at_++]);
  }
  std::uint64_t fixed(int count) {
    std::uint64_t v = 0;
    for (int i = 0; i < count; ++i)
      v |= static_cast<std::uint64_t>(byte()) << (8 * i);
    return v;
  }
  std::uint64_t unsigned_number() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = byte();
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) return v;
    }
    fail("a number runs too long");
    return 0;
  }
  std::int64_t signed_number() { return unzigzag(unsigned_number()); }
  // A count of things of at least `least` bytes each: never more than the bytes left.
  std::size_t count(std::size_t least = 1) {
    const std::uint64_t n = unsigned_number();
    if (n > (bytes_.size() - std::min(at_, bytes_.size())) / least) {
      fail("a count runs past the end");
      return 0;
    }
    return static_cast<std::size_t>(n);
  }
  std::string text() {
    const std::size_t n = count();
    if (!ok()) return {};
    std::string out(bytes_.substr(at_, n));
    at_ += n;
    return out;
  }
  int small(std::int64_t v) {
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
      fail("a number is out of range");
      return 0;
    }
    return static_cast<int>(v);
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  std::string problem_;
};

PlatformAnswer read_answer(Cursor& in) {
  using Kind = PlatformAnswer::Kind;
  PlatformAnswer a;
  const std::uint8_t kind = in.byte();
  if (kind < 1 || kind > PlatformAnswer::last_kind) {
    in.fail("an unknown answer");
    return a;
  }
  a.kind = static_cast<Kind>(kind);
  const auto flag = [&in] {
    const std::uint8_t b = in.byte();
    if (b > 1) in.fail("a flag is neither 0 nor 1");
    return b;
  };
  switch (a.kind) {
    case Kind::output_size:
      a.size.width = in.small(in.signed_number());
      a.size.height = in.small(in.signed_number());
      break;
    case Kind::multisampling:
      a.value = in.small(in.signed_number());
      break;
    case Kind::signed_in:
      a.value = flag();
      break;
    case Kind::storage_write:
      a.name = in.text();
      a.value = flag();
      break;
    case Kind::is_playing: {
      const std::uint64_t sound = in.unsigned_number();
      if (sound > std::numeric_limits<SoundId>::max()) in.fail("a sound is out of range");
      a.key = static_cast<std::int64_t>(sound);
      a.value = flag();
      break;
    }
    case Kind::storage_read: {
      a.name = in.text();
      const std::uint8_t status = in.byte();
      if (status > static_cast<std::uint8_t>(StorageStatus::unreadable)) {
        in.fail("an unknown storage status");
      }
      a.value = status;
      if (status != static_cast<std::uint8_t>(StorageStatus::missing)) a.text = in.text();
      break;
    }
    case Kind::seed:
      a.seed = in.fixed(8);
      break;
  }
  return a;
}

std::vector<PlatformAnswer> read_answers(Cursor& in) {
  const std::size_t n = in.count(2);
  std::vector<PlatformAnswer> out;
  for (std::size_t i = 0; i < n && in.ok(); ++i)
    out.push_back(read_answer(in));
  return out;
}

InputEvent read_event(Cursor& in) {
  InputEvent e;
  const std::uint8_t b = in.byte();
  if ((b & 3) > 2 || (b & ~7) != 0) {
    in.fail("an unknown input event");
    return e;
  }
  e.kind = static_cast<InputEvent::Kind>(b & 3);
  if ((b & raw_coordinates) != 0) {
    e.x = double_of(in.fixed(8));
    e.y = double_of(in.fixed(8));
  } else {
    e.x = static_cast<double>(in.signed_number());
    e.y = static_cast<double>(in.signed_number());
  }
  return e;
}

Checkpoint read_checkpoint(Cursor& in, std::vector<std::uint8_t>& last) {
  Checkpoint c;
  c.overall = in.fixed(8);
  const std::size_t sections = in.unsigned_number();
  if (sections > (1u << 24)) in.fail("too many sections");
  if (!in.ok()) return c;
  last.resize(sections, 0);
  const std::size_t changed = in.count(2);
  if (changed > sections) in.fail("more changed sections than sections");
  std::size_t next = 0;
  for (std::size_t k = 0; k < changed && in.ok(); ++k) {
    const std::uint64_t gap = in.unsigned_number();
    if (gap >= sections - next) {
      in.fail("a section past the last");
      break;
    }
    next += static_cast<std::size_t>(gap);
    last[next] = in.byte();
    ++next;
  }
  c.sections = last;
  return c;
}

constexpr std::uint8_t kind_mask = 3;
constexpr std::uint8_t web_sharing_bit = 4;
constexpr std::uint8_t board_bit = 8;
constexpr int store_shift = 4;

std::uint8_t platform_byte(const RecordingHeader& header) {
  auto out = static_cast<std::uint8_t>(header.kind);
  if (header.shares_on_web) out |= web_sharing_bit;
  if (header.board_services) out |= board_bit;
  if (header.store)
    out |= static_cast<std::uint8_t>((1 + static_cast<int>(*header.store)) << store_shift);
  return out;
}

// False for a byte no writer makes.
bool read_platform_byte(std::uint8_t in, RecordingHeader& header) {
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

RecordingMark read_mark(Cursor& in) {
  RecordingMark mark;
  const std::uint8_t kind = in.byte();
  if (kind == static_cast<std::uint8_t>(RecordingMark::Kind::pause)) {
    const std::uint64_t us = in.unsigned_number();
    if (us > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      in.fail("a pause is out of range");
    }
    mark.microseconds = static_cast<std::int64_t>(us);
  } else if (kind == static_cast<std::uint8_t>(RecordingMark::Kind::run)) {
    mark.kind = RecordingMark::Kind::run;
    mark.run_id = in.text();
    if (mark.run_id.size() > max_run_id_bytes) in.fail("a run id is too long");
  } else {
    in.fail("an unknown mark");
  }
  return mark;
}

}  // namespace

RecordingWriter::RecordingWriter(const RecordingHeader& header,
                                 const std::vector<PlatformAnswer>& setup) {
  bytes_ = magic;
  put_byte(bytes_, recording_version);
  put_byte(bytes_, platform_byte(header));
  put_byte(bytes_, static_cast<std::uint8_t>(header.first));
  put_answers(bytes_, setup);
  check_byte();
}

void RecordingWriter::check_byte() {
  crc_ = crc_update(crc_, std::string_view(bytes_).substr(crc_upto_));
  crc_upto_ = bytes_.size();
  put_byte(bytes_, ~crc_ & 0xFF);
}

void RecordingWriter::add_mark(const RecordingMark& mark) {
  put_byte(bytes_, mark_tag);
  put_byte(bytes_, static_cast<std::uint8_t>(mark.kind));
  if (mark.kind == RecordingMark::Kind::pause) {
    put_unsigned(bytes_, static_cast<std::uint64_t>(std::max<std::int64_t>(0, mark.microseconds)));
  } else {
    put_text(bytes_, std::string_view(mark.run_id).substr(0, max_run_id_bytes));
  }
  check_byte();
}

void RecordingWriter::add(const RecordedFrame& frame) {
  for (const RecordingMark& mark : frame.marks)
    add_mark(mark);
  std::uint8_t tag = 0;
  std::string body;
  const std::int64_t change = frame.microseconds - last_microseconds_;
  if (change % 100 == 0 && zigzag(change / 100) <= most_hundreds) {
    tag = static_cast<std::uint8_t>(zigzag(change / 100) << time_shift);
  } else {
    tag = time_follows << time_shift;
    put_signed(body, change);
  }
  last_microseconds_ = frame.microseconds;
  if (!frame.events.empty()) {
    tag |= input_bit;
    put_unsigned(body, frame.events.size());
    for (const InputEvent& e : frame.events)
      put_event(body, e);
  }
  std::string answers;
  put_answers(answers, frame.answers);
  if (answers != last_answers_) {
    tag |= answers_bit;
    body += answers;
    last_answers_ = std::move(answers);
  }
  if (frame.checkpoint) {
    tag |= checkpoint_bit;
    put_checkpoint(body, *frame.checkpoint, last_sections_);
  }
  put_byte(bytes_, tag);
  bytes_ += body;
  check_byte();
  ++frames_;
}

std::string RecordingWriter::finished() const {
  std::string out = bytes_;
  const std::uint32_t crc = ~crc_update(crc_, std::string_view(bytes_).substr(crc_upto_));
  put_byte(out, end_tag);
  put_unsigned(out, frames_);
  put_fixed(out, crc, 4);
  return out;
}

ReadRecording read_recording(std::string_view bytes) {
  ReadRecording out;
  Cursor in(bytes);
  if (bytes.substr(0, magic.size()) != magic) {
    out.error = "not a Zintra recording (it does not start with ZREC)";
    return out;
  }
  for (std::size_t i = 0; i < magic.size(); ++i)
    (void)in.byte();
  const std::uint8_t version = in.byte();
  if (in.ok() && version != recording_version) {
    out.error = "a recording of format version " + std::to_string(version) +
                "; this build reads version " + std::to_string(recording_version);
    return out;
  }
  const std::uint8_t platform = in.byte();
  const std::uint8_t first = in.byte();
  if (!read_platform_byte(platform, out.recording.header) || first >= screen_count) {
    in.fail("an unknown platform or screen");
  }
  out.recording.header.first = static_cast<ScreenId>(first);
  out.recording.setup = read_answers(in);
  std::uint32_t crc = ~0u;
  const auto check = [&](std::size_t start) {
    if (!in.ok()) return;
    crc = crc_update(crc, in.upto(in.at()).substr(start));
    if (in.byte() != (~crc & 0xFF) && in.ok()) in.fail("its check byte does not match");
  };
  check(0);
  if (!in.ok()) {
    out.error = "the recording's header is damaged or cut off (" + in.problem() + ")";
    out.cut_off = in.ran_out();
    return out;
  }

  std::int64_t microseconds = 16667;
  std::vector<PlatformAnswer> answers;
  std::vector<std::uint8_t> sections;
  std::vector<RecordingMark> marks;
  for (;;) {
    const std::uint64_t number = out.recording.frames.size() + 1;
    const std::size_t start = in.at() - 1;  // the last check byte joins the next check
    if (in.at_end()) {
      out.error = "the recording is cut off after frame " + std::to_string(number - 1) +
                  " (it has no end mark)";
      out.cut_off = true;
      return out;
    }
    const std::uint8_t tag = in.byte();
    if (tag == end_tag) {
      const std::uint32_t whole_crc = ~crc_update(crc, in.upto(in.at() - 1).substr(start));
      const std::uint64_t count = in.unsigned_number();
      const std::uint64_t stored = in.fixed(4);
      if (!in.ok() || count != number - 1 || stored != whole_crc || !in.at_end()) {
        out.error = "the recording's end mark is damaged or cut off (after frame " +
                    std::to_string(number - 1) + ")";
        out.cut_off = in.ran_out();
      }
      return out;
    }
    if (tag == mark_tag) {
      marks.push_back(read_mark(in));
      check(start);
      if (!in.ok()) {
        out.error = "the recording is damaged or cut off in a mark before frame " +
                    std::to_string(number) + " (" + in.problem() + ")";
        out.cut_off = in.ran_out();
        return out;
      }
      continue;
    }
    RecordedFrame frame;
    frame.marks.swap(marks);
    const std::uint8_t time = tag >> time_shift;
    if (time == time_follows) {
      microseconds += in.signed_number();
    } else if (time <= most_hundreds) {
      microseconds += unzigzag(time) * 100;
    } else {
      in.fail("an unknown time code");
    }
    frame.microseconds = microseconds;
    if ((tag & input_bit) != 0) {
      const std::size_t n = in.count(2);
      for (std::size_t i = 0; i < n && in.ok(); ++i)
        frame.events.push_back(read_event(in));
    }
    if ((tag & answers_bit) != 0) answers = read_answers(in);
    frame.answers = answers;
    if ((tag & checkpoint_bit) != 0) frame.checkpoint = read_checkpoint(in, sections);
    check(start);
    if (!in.ok()) {
      out.error = "the recording is damaged or cut off in frame " + std::to_string(number) + " (" +
                  in.problem() + ")";
      out.cut_off = in.ran_out();
      return out;
    }
    out.recording.frames.push_back(std::move(frame));
  }
}

}  // namespace zintra
