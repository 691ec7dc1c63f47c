/*
 * Encodes a launch into the recording format. RecordingWriter appends to bytes_ and closes the
 * header, each mark and each frame with a check byte. Frames lean on the ones before: times are
 * written as changes, and answers and checkpoint sections only where they differ, so the order of
 * add matters. The CRC carries on across take, which lets the bytes leave piece by piece.
 */
#include "diagnostics/launch_recording.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "diagnostics/double_bits.h"
#include "diagnostics/recording_codec.h"
#include "platform/storage.h"

namespace zintra {
namespace {

using namespace recording_codec;
using StorageStatus = StorageRead::Status;

void put_byte(std::string& out, std::uint64_t b) {
  out.push_back(static_cast<char>(static_cast<std::uint8_t>(b)));
}

// Seven bits a byte, lowest first, with the high bit set on every byte but the last: 300 becomes
// AC 02. Zero still takes one byte.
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

// NaN and infinities fail here, and the bound keeps the cast to an integer in put_event defined.
bool whole(double v) {
  return std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 2147483648.0;
}

void put_event(std::string& out, const InputEvent& e) {
  const auto kind = static_cast<std::uint8_t>(e.kind);
  // One flag covers both coordinates, so 10 and 20.5 both go raw, 16 bytes in all, while 10 and 20
  // take one byte each.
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
  // No length follows the kind byte, so a reader finds the next answer only by taking the same
  // fields in the same order.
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

// Writes the sections that differ from `last`, then makes `last` equal to these. New sections
// start from 0 there, so one whose byte is 0 is not listed; the section count still tells of it.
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
    // The gap counts the unchanged sections skipped: changes at 3, 4 and 9 are written as 3, 0 and
    // 4.
    put_unsigned(out, i - next);
    put_byte(out, c.sections[i]);
    next = i + 1;
  }
  last = c.sections;
}

std::uint8_t platform_byte(const RecordingHeader& header) {
  auto out = static_cast<std::uint8_t>(header.kind);
  if (header.shares_on_web) out |= web_sharing_bit;
  if (header.board_services) out |= board_bit;
  // The kind is stored plus one so that zero can mean no store: kind 2 adds 48.
  if (header.store)
    out |= static_cast<std::uint8_t>((1 + static_cast<int>(*header.store)) << store_shift);
  return out;
}

bool within_bounds(const RecordedFrame& frame) {
  return frame.microseconds >= 0 && frame.microseconds <= most_frame_microseconds &&
         frame.events.size() <= most_frame_items && frame.answers.size() <= most_frame_items &&
         frame.marks.size() <= most_frame_items &&
         (!frame.checkpoint || frame.checkpoint->sections.size() <= most_checkpoint_sections);
}

}  // namespace

RecordingWriter::RecordingWriter(const RecordingHeader& header,
                                 const std::vector<PlatformAnswer>& setup) {
  bytes_ = magic;
  put_byte(bytes_, recording_version);
  put_unsigned(bytes_, header.logic_version);
  put_fixed(bytes_, header.content_hash, 8);
  put_byte(bytes_, platform_byte(header));
  put_byte(bytes_, static_cast<std::uint8_t>(header.first));
  put_answers(bytes_, setup);
  check_byte();
}

// Takes in only the bytes added since the last call, then the check byte itself, so that later
// checks cover it too. Call it once at the end of each piece; end_mark relies on nothing being
// left over.
void RecordingWriter::check_byte() {
  crc_ = crc_update(crc_, std::string_view(bytes_).substr(crc_upto_));
  put_byte(bytes_, ~crc_ & 0xFF);
  crc_ = crc_update(crc_, static_cast<std::uint8_t>(bytes_.back()));
  crc_upto_ = bytes_.size();
}

// A pause past the bound is kept as the bound: the page measured it, the game never sees it.
void RecordingWriter::add_mark(const RecordingMark& mark) {
  put_byte(bytes_, mark_tag);
  put_byte(bytes_, static_cast<std::uint8_t>(mark.kind));
  if (mark.kind == RecordingMark::Kind::pause) {
    put_unsigned(bytes_, static_cast<std::uint64_t>(std::clamp<std::int64_t>(
                             mark.microseconds, 0, most_frame_microseconds)));
  } else {
    // A longer id is cut to the bound, not refused.
    put_text(bytes_, std::string_view(mark.run_id).substr(0, max_run_id_bytes));
  }
  check_byte();
}

// Everything is built aside first, so a refused frame leaves the bytes and the state that later
// frames are compared with as they were.
bool RecordingWriter::add(const RecordedFrame& frame) {
  if (!within_bounds(frame)) return false;
  std::uint8_t tag = 0;
  std::string body;
  const std::int64_t change = frame.microseconds - last_microseconds_;
  // Changes from -1400 to 1400 in steps of 100 fit in the tag: 16667 to 16767 is one hundred,
  // coded 2. A change of 50, or of 1500, is written out in the body.
  if (change % 100 == 0 && zigzag(change / 100) <= most_hundreds) {
    tag = static_cast<std::uint8_t>(zigzag(change / 100) << time_shift);
  } else {
    tag = time_follows << time_shift;
    put_signed(body, change);
  }
  if (!frame.events.empty()) {
    tag |= input_bit;
    put_unsigned(body, frame.events.size());
    for (const InputEvent& e : frame.events)
      put_event(body, e);
  }
  std::string answers;
  put_answers(answers, frame.answers);
  // Compares encoded bytes. Even an empty list encodes to one byte, so the first frame always
  // differs from the initial empty text and writes its list.
  const bool new_answers = answers != last_answers_;
  if (new_answers) {
    tag |= answers_bit;
    body += answers;
  }
  std::vector<std::uint8_t> sections;
  if (frame.checkpoint) {
    tag |= checkpoint_bit;
    // A copy, because the size check below can still refuse the frame.
    sections = last_sections_;
    put_checkpoint(body, *frame.checkpoint, sections);
  }
  // The tag and the check byte come on top.
  if (body.size() + 2 > most_frame_bytes) return false;
  // Marks go in only once the frame is sure to follow, since a reader gives them to the next
  // frame.
  for (const RecordingMark& mark : frame.marks)
    add_mark(mark);
  last_microseconds_ = frame.microseconds;
  if (new_answers) last_answers_ = std::move(answers);
  if (frame.checkpoint) last_sections_ = std::move(sections);
  put_byte(bytes_, tag);
  bytes_ += body;
  check_byte();
  ++frames_;
  return true;
}

std::string RecordingWriter::take() {
  taken_ += bytes_.size();
  // The next bytes start at the front of an empty buffer; crc_ itself is kept, as it covers the
  // whole recording.
  crc_upto_ = 0;
  return std::exchange(bytes_, {});
}

// Changes nothing in the writer, so frames can still be added after a call. The CRC leaves out the
// end tag and the count.
std::string RecordingWriter::end_mark() const {
  std::string out;
  put_byte(out, end_tag);
  put_unsigned(out, frames_);
  put_fixed(out, ~crc_, 4);
  return out;
}

std::string RecordingWriter::finished() const {
  return bytes_ + end_mark();
}

}  // namespace zintra
