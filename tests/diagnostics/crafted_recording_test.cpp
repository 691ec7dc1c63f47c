// Recordings come from anyone: crafted ones, each aimed at one way a reader can go wrong, must
// end zintra-headless --replay with a plain message and its exit status, never a crash, an
// abort or a blow-up of memory. The amplifiers are made here, small, rather than kept as files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "diagnostics/game_content_hash.h"
#include "diagnostics/launch_recorder.h"
#include "diagnostics/launch_recording.h"
#include "diagnostics/recording_codec.h"
#include "tests/support/game_session.h"
#include "tests/support/headless_tool.h"
#include "tests/support/scratch_dir.h"

namespace zintra::test {
namespace {

namespace codec = recording_codec;

// Writes seven bits a byte, lowest first, with the top bit set on each byte but the last: 300
// becomes 0xAC 0x02, and zero still takes one byte. The end mark's length depends on this, so
// `real_start` measures its count with the same function.
std::string number(std::uint64_t v) {
  std::string out;
  while (v >= 0x80) {
    out.push_back(static_cast<char>((v & 0x7F) | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<char>(v));
  return out;
}

// Low byte first, whatever the machine's own order: fixed(0x0102, 4) gives 02 01 00 00. `bytes`
// must be at most 8, since a shift by 64 is undefined.
std::string fixed(std::uint64_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<char>(v >> (8 * i)));
  return out;
}

std::uint64_t this_builds_hash() {
  return game_content_hash(game_files().manifest, game_files().deployment);
}

// The defaults make a header this build accepts, so a case that changes one field is refused for
// that field alone. `setup` holds bytes already encoded, which lets a case claim a count that its
// bytes don't back up.
struct HeaderFields {
  std::uint8_t version = recording_version;
  std::uint64_t logic = game_logic_version;
  std::uint64_t hash = this_builds_hash();
  std::uint8_t first = 0;
  std::string setup = number(0);  // an answer list
};

// A recording put together byte by byte, with right check bytes wherever it wants them.
class Crafted {
 public:
  // The order is fixed: magic, version, logic version, eight bytes of content hash, platform,
  // first screen, then the setup answers. The platform is a zero byte, added as a char because a
  // "\0" literal would add nothing.
  explicit Crafted(const HeaderFields& h) {
    bytes_ = std::string(codec::magic) + static_cast<char>(h.version) + number(h.logic) +
             fixed(h.hash, 8) + '\0' + static_cast<char>(h.first) + h.setup;
    // Even a bad header gets a right check byte, so the reader has to refuse the bad field itself
    // and not merely a failed check.
    checked();
  }
  // After the first frames of a real launch, so that the replay gets as far as the crafted part.
  explicit Crafted(int real_frames = 30) : Crafted(real_start(real_frames)) {}
  // A frame: its tag and body, then its check byte.
  Crafted& frame(std::uint8_t tag, const std::string& body = {}) {
    // The body is taken as it comes, malformed or not, and the frame is counted all the same, so
    // that the count in the end mark agrees with the frames written.
    bytes_ += static_cast<char>(tag);
    bytes_ += body;
    checked();
    ++frames_;
    return *this;
  }
  // A tag of zero with no body is a frame with nothing new in it: two bytes, the tag and its check
  // byte.
  Crafted& idle_frames(int count) {
    for (int i = 0; i < count; ++i)
      frame(0);
    return *this;
  }
  // The end mark is the tag, the frame count and a four-byte checksum of all that stands before
  // the tag. `bytes_` itself is left alone, so the tag and count are not covered by that checksum.
  [[nodiscard]] std::string ended() const {
    return bytes_ + static_cast<char>(codec::end_tag) + number(frames_) +
           fixed(~codec::crc_update(~0u, bytes_), 4);
  }
  // Leaves off the end mark. The reference is good only while this object lives, so a caller with
  // a temporary has to copy the string in the same expression, as the tests here do.
  [[nodiscard]] const std::string& cut() const { return bytes_; }

 private:
  // The low byte of the checksum over everything so far, earlier check bytes included. A changed
  // byte therefore disturbs the later checks too, not only that of its own frame.
  void checked() { bytes_ += static_cast<char>(~codec::crc_update(~0u, bytes_) & 0xFF); }

  struct Start {
    std::string bytes;  // without the end mark
    std::uint64_t frames = 0;
  };
  explicit Crafted(const Start& start) : bytes_(start.bytes), frames_(start.frames) {}

  // Records a real launch and cuts its end mark off so that more frames can follow. The mark is a
  // tag, the count and four checksum bytes: 1 + 1 + 4 = 6 bytes for 30 frames, but 7 for 700,
  // whose count takes two bytes. The session must run exactly `frames` frames or the wrong length
  // is cut.
  static Start real_start(int frames) {
    LaunchRecorder recorder(ScreenId::loading_screen, this_builds_hash());
    SessionOptions options;
    options.tap = &recorder;
    HeadlessSession session(game_files(), options);
    session.run_frames(frames);
    std::string bytes = recorder.recording();
    bytes.resize(bytes.size() - 1 - number(static_cast<std::uint64_t>(frames)).size() - 4);
    return Start{bytes, static_cast<std::uint64_t>(frames)};
  }

  std::string bytes_;
  std::uint64_t frames_ = 0;
};

// The bits that say a time follows, moved to their place in the tag with the rest zero, so the
// frame's body is the time and nothing else.
constexpr std::uint8_t time_follows_tag = codec::time_follows << codec::time_shift;

// The count here is always the true one. Cases that need a false count write it with `number` and
// leave the answers out.
std::string answer_list(const std::vector<std::string>& answers) {
  std::string out = number(answers.size());
  for (const std::string& a : answers)
    out += a;
  return out;
}

// A storage read of `name`, found, holding `text`.
std::string storage_read(const std::string& name, const std::string& text) {
  // Each text goes behind its length, so the name may hold any byte. The zero between name and
  // text must be a char to be added at all.
  return '\x05' + number(name.size()) + name + '\0' + number(text.size()) + text;
}

struct CraftedCase {
  const char* name;
  std::string bytes;
  std::string arguments;  // after --replay FILE
  int status;
  std::string message;  // a part of standard error
};

// The statuses tell the failures apart: 1 for a replay that leaves the recorded path, 2 for
// damaged or cut-off bytes, 3 for a sound recording made by another format, game logic or set of
// game files.
TEST(CraftedRecording, EveryCraftedRecordingEndsTheReplayWithItsStatusAndAPlainMessage) {
  HeaderFields bad_screen;
  bad_screen.first = 90;
  HeaderFields old_format;
  old_format.version = 1;
  HeaderFields other_logic;
  other_logic.logic = game_logic_version + 1;
  HeaderFields other_files;
  other_files.hash = this_builds_hash() ^ 1;
  HeaderFields hostile_name;
  // Two bytes that are never valid UTF-8, then an escape sequence that would colour a terminal.
  // The message must spell them out as text, such as \xff.
  hostile_name.setup = answer_list({storage_read("\xff\xfe\x1b[31mred", "")});
  HeaderFields too_many_answers;
  // One past the limit, with no answers behind it: the count has to be refused by itself, before
  // the reader looks for the first answer.
  too_many_answers.setup = number(most_frame_items + 1);

  // A count of 2^24 takes only four bytes to write, and the length 2^40 below only six. A reader
  // that made room for what is claimed would use up memory before it noticed that the bytes are
  // not there.
  std::string many_sections = fixed(0, 8) + number(std::size_t{1} << 24) + number(0);
  const std::string huge_answer = number(1) + '\x05' + number(std::size_t{1} << 40);

  // Frames in the messages count from one and include the real start: after 30 real frames the
  // crafted one is frame 31, and 100 idle ones end at frame 130.
  const CraftedCase cases[] = {
      {"a damaged first screen, replayed up to frame 0", Crafted(bad_screen).ended(), "--until 0",
       2, "header is damaged or cut off (an unknown platform or screen)"},
      {"a file name of raw bytes in a mismatch", Crafted(hostile_name).idle_frames(3).ended(), "",
       1, "the file \\xff\\xfe\\x1b[31mred"},
      {"a frame time past the largest number",
       Crafted()
           .frame(time_follows_tag, number(codec::zigzag(std::numeric_limits<std::int64_t>::max())))
           .ended(),
       "", 2, "damaged in frame 31 (a frame's time is out of range)"},
      {"a frame time before zero",
       Crafted().frame(time_follows_tag, number(codec::zigzag(-16668))).ended(), "", 2,
       "damaged in frame 31 (a frame's time is out of range)"},
      {"a checkpoint of 2^24 sections",
       Crafted().frame(codec::checkpoint_bit, many_sections).ended(), "", 2,
       "a checkpoint has more sections than the game has"},
      {"more answers than a frame holds", Crafted(too_many_answers).ended(), "", 2,
       "more answers than a frame can hold"},
      {"a text of a terabyte", Crafted().frame(codec::answers_bit, huge_answer).ended(), "", 2,
       "a text runs past what a frame can hold"},
      {"an unknown record", Crafted().frame(0xF3).ended(), "", 2, "an unknown record"},
      {"a recording of the earlier format", Crafted(old_format).ended(), "", 3,
       "format version 1; this build reads version"},
      {"a recording of other game logic", Crafted(other_logic).ended(), "", 3,
       "made by another version of the game"},
      {"a recording of other game files", Crafted(other_files).ended(), "", 3,
       "made by another version of the game"},
      {"frames without an end mark", Crafted().idle_frames(100).cut(), "", 2,
       "cut off after frame 130 (it has no end mark)"},
      {"bytes after the end mark", Crafted().idle_frames(5).ended() + "x", "", 2,
       "end mark is damaged"},
      {"nothing at all", "", "", 2, "not a Zintra recording"},
  };
  ScratchDir dir;
  for (const CraftedCase& c : cases) {
    SCOPED_TRACE(c.name);
    dir.put("crafted.zrec", c.bytes);
    const ToolRun run =
        run_headless_tool("", "--replay " + dir.path_of("crafted.zrec") + " " + c.arguments);
    EXPECT_EQ(run.exit_status, c.status) << run.errors;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    // Whatever the file holds, standard error gets no control byte but the line ends.
    for (const char ch : run.errors)
      EXPECT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7F)) << static_cast<int>(ch);
    // A discarded value is a line that did not parse, so whatever the tool printed before it
    // failed must still be whole JSON.
    for (const nlohmann::json& line : run.lines)
      EXPECT_FALSE(line.is_discarded());
  }
}

TEST(CraftedRecording, AnEndlessOrOversizedFileIsRefusedBeforeItIsRead) {
  ScratchDir dir;
  // Sparse: a file one byte larger than any recording, made in no time.
  const std::string big = dir.path_of("big.zrec");
  const int fd = ::open(big.c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(fd, 0);
  // Growing the file this way writes no data, yet its size is past the limit, which is all the
  // tool needs to refuse it.
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(most_recording_bytes + 1)), 0);
  ::close(fd);
  const ToolRun oversized = run_headless_tool("", "--replay " + big);
  EXPECT_EQ(oversized.exit_status, 2);
  EXPECT_NE(oversized.errors.find("larger than a recording can be"), std::string::npos)
      << oversized.errors;

  // This device has no end and no useful size, so the size check can't stop it. The tool must
  // judge the first bytes, which are zeros and not the magic, before it tries to read on.
  const ToolRun endless = run_headless_tool("", "--replay /dev/zero");
  EXPECT_EQ(endless.exit_status, 2);
  EXPECT_NE(endless.errors.find("not a Zintra recording"), std::string::npos) << endless.errors;
}

// The 700 frames are whole and only the end mark is gone. Stopping at 700 never reaches the cut
// and succeeds; asking for one frame more does reach it, and then not even a summary is printed.
TEST(CraftedRecording, ACutOffRecordingReplaysUpToItsCutWithUntil) {
  const std::string cut = Crafted(700).cut();
  ScratchDir dir;
  dir.put("cut.zrec", cut);
  const std::string replay = "--replay " + dir.path_of("cut.zrec");
  const ToolRun up_to_the_cut = run_headless_tool("", replay + " --until 700");
  EXPECT_EQ(up_to_the_cut.exit_status, 0) << up_to_the_cut.errors;
  ASSERT_EQ(up_to_the_cut.lines.size(), 1u);
  EXPECT_EQ(up_to_the_cut.lines[0]["replay"]["frames"], 700);

  const ToolRun past_it = run_headless_tool("", replay + " --until 701");
  EXPECT_EQ(past_it.exit_status, 2);
  EXPECT_NE(past_it.errors.find("cut off after frame 700"), std::string::npos) << past_it.errors;
  EXPECT_TRUE(past_it.lines.empty());
}

}  // namespace
}  // namespace zintra::test
