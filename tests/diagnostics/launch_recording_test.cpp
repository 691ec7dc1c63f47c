// Recording a launch and replaying it: a scripted run replays to the same final dump, a replay
// that leaves the recorded path stops where it does and names what differs, and a damaged or
// cut-off recording is an error at the frame that holds the damage.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "diagnostics/launch_recorder.h"
#include "diagnostics/launch_recording.h"
#include "diagnostics/launch_replay.h"
#include "diagnostics/recording_reader.h"
#include "diagnostics/state_checksum.h"
#include "diagnostics/string_source.h"
#include "tests/support/game_session.h"
#include "tests/support/headless_tool.h"
#include "tests/support/scratch_dir.h"
#include "tools/headless/script_runner.h"

namespace zintra::test {
namespace {

using nlohmann::json;

// Dumps are told from the tool's other lines, such as the replay summary, by their `game_state`
// key. Their order is kept, so the last one is the final state.
std::vector<json> dumps_of(const ToolRun& run) {
  std::vector<json> out;
  for (const json& line : run.lines) {
    if (line.contains("game_state")) out.push_back(line);
  }
  return out;
}

struct RoundTrip {
  const char* name;
  std::string script;
  std::string arguments;
};

// The services' answers change during the run, so the recording carries more than the frame
// times and the input.
const std::string changing_answers = R"(
signed_in 1
msaa 6
run_until start_menu 600
display 800 600
frames 70
tap_entity play
run_until game 60
autoplay on
frames 400
display 1080 1920
frames 300
autoplay off
frames 60
tap 10 10
run_until gameover 400
frames 30
dump
)";

// The rating prompt names the store and a share goes through a web page: the browser on an
// Android phone must replay as that, not as a desktop.
const std::string store_and_share = R"(
run_until start_menu 600
frames 180
tap_entity rate_game
frames 30
tap_entity play
run_until game 60
frames 30
tap 10 10
run_until gameover 400
frames 60
tap_entity twitter
frames 30
dump
)";

// Each case runs three times: plain, recorded, then replayed with a script that only dumps. The
// replay is given no seed or platform, so these must come from the recording.
TEST(LaunchRecording, AScriptedRunReplaysToTheSameFinalDump) {
  const RoundTrip cases[] = {
      {"full flow", read_scenario("full_flow.txt"), "--seed 5"},
      {"changing answers", changing_answers, "--seed 9 --os ios"},
      {"the browser on an Android phone", store_and_share, "--seed 3 --os web --store android"},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string file = dir.path_of("run.zrec");
    const ToolRun plain = run_headless_tool(c.script, c.arguments);
    const ToolRun recorded = run_headless_tool(c.script, c.arguments + " --record " + file);
    ASSERT_EQ(recorded.exit_status, 0) << recorded.errors;
    // Recording changes nothing the game does.
    EXPECT_EQ(recorded.lines, plain.lines);

    const ToolRun replayed = run_headless_tool("dump\n", "--replay " + file);
    ASSERT_EQ(replayed.exit_status, 0) << replayed.errors;
    // The replay's summary comes first, then the one dump the script asks for.
    ASSERT_EQ(replayed.lines.size(), 2u);
    const json& summary = replayed.lines[0]["replay"];
    EXPECT_TRUE(summary["mismatch"].is_null());
    // A replay that compared nothing would also report no mismatch. Checkpoints come every 60
    // frames, so ten of them mean at least 600 frames were really compared.
    EXPECT_GE(summary["checkpoints"].get<int>(), 10);

    const std::vector<json> original = dumps_of(recorded);
    ASSERT_FALSE(original.empty());
    json last = original.back();
    json replay = replayed.lines[1];
    // The replay dumps once: its calls are every dump's calls of the recorded run, in order.
    json calls = json::array();
    for (const json& d : original) {
      for (const json& call : d["calls"])
        calls.push_back(call);
    }
    EXPECT_EQ(replay["calls"], calls);
    // The calls were compared above and are split differently between the dumps of the two runs;
    // without them the rest of the state can be compared whole.
    last.erase("calls");
    replay.erase("calls");
    EXPECT_EQ(replay, last);
  }
}

// A recording made in-process, to take apart and change.
Recording record_run(int autoplay_frames) {
  // The recorder is declared before the session that holds a pointer to it, so it is destroyed
  // after it. The result has `autoplay_frames` + 200 frames, the last 200 without autoplay, and
  // the fixed seed makes each run the same.
  LaunchRecorder recorder(ScreenId::game);
  SessionOptions options;
  options.first = ScreenId::game;
  options.seed = 21;
  options.tap = &recorder;
  HeadlessSession session(game_files(), options);
  session.set_autoplay(true);
  session.run_frames(autoplay_frames);
  session.set_autoplay(false);
  session.run_frames(200);
  ReadRecording read = read_recording(recorder.recording());
  // An EXPECT and not an ASSERT, because ASSERT returns without a value and this function has one
  // to give.
  EXPECT_EQ(read.error, "");
  // `read.recording` is a member and not a whole local variable, so without the move the return
  // would copy every frame.
  return std::move(read.recording);
}

// Writes a changed recording anew, with check bytes and an end mark that fit the change. The
// reader then accepts it, and only the replay is left to object.
std::string encode(const Recording& r) {
  RecordingWriter writer(r.header, r.setup);
  for (const RecordedFrame& f : r.frames)
    writer.add(f);
  return writer.finished();
}

TEST(LaunchRecording, EncodingWhatWasReadGivesTheSameBytes) {
  LaunchRecorder recorder(ScreenId::game);
  SessionOptions options;
  options.first = ScreenId::game;
  options.tap = &recorder;
  HeadlessSession session(game_files(), options);
  session.set_autoplay(true);
  session.run_frames(500);
  const std::string bytes = recorder.recording();
  const ReadRecording read = read_recording(bytes);
  ASSERT_EQ(read.error, "");
  EXPECT_EQ(read.recording.frames.size(), 500u);
  // Equal bytes show both that reading loses nothing and that the writer makes the same choices
  // again from what was read. The tests that change a recording and encode it rest on this.
  EXPECT_EQ(encode(read.recording), bytes);
}

struct Replayed {
  std::uint64_t frames = 0;
  std::optional<ReplayMismatch> mismatch;
};

// Plays a recording in-process until it ends or leaves its path. The header must be read first:
// the session starts on the screen it names, and on any other screen the replay would differ from
// the start.
Replayed replay_of(const Recording& recording) {
  const std::string bytes = encode(recording);
  StringSource source(bytes);
  RecordingReader reader(source);
  EXPECT_TRUE(reader.read_header()) << reader.error();
  LaunchReplay replay(reader);
  SessionOptions options;
  options.first = replay.header().first;
  options.tap = &replay;
  HeadlessSession session(game_files(), options);
  // `playing` turns false at the end of the recording and also in the frame of a mismatch, so
  // `frames_played` tells where a failed replay stopped.
  while (replay.playing())
    session.run_frame();
  return {replay.frames_played(), replay.mismatch()};
}

TEST(LaunchRecording, AnUntouchedRecordingReplaysWithEveryCheckpointEqual) {
  Recording recording = record_run(900);
  // Taken now, because the recording is moved away on the next line.
  const std::size_t frames = recording.frames.size();
  const Replayed replayed = replay_of(std::move(recording));
  // The text after << is evaluated only when the check fails, which is just when `mismatch` holds
  // a value to read.
  EXPECT_FALSE(replayed.mismatch) << replayed.mismatch->what;
  EXPECT_EQ(replayed.frames, frames);
}

// The name must be one of the sections: for an unknown name the result is the number of sections,
// which is no valid index. The index comes from a fresh game, so it fits a recording only for a
// section that has the same place in both.
std::size_t section_index(const std::string& name) {
  GameSession game;
  const std::vector<std::string> names = state_section_names(game.session.game());
  return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

TEST(LaunchRecording, ACheckpointThatDiffersStopsTheReplayThereAndNamesTheField) {
  Recording recording = record_run(600);
  // Index 239 is frame 240, a multiple of 60, so it carries a checkpoint. Other frames need not
  // have one to dereference.
  Checkpoint& at_240 = *recording.frames[239].checkpoint;
  // A real difference in one field changes the overall value as well as its section, so both are
  // altered to look like one.
  at_240.overall ^= 1;
  at_240.sections[section_index("game_state.points")] ^= 1;
  const Replayed replayed = replay_of(std::move(recording));
  ASSERT_TRUE(replayed.mismatch);
  EXPECT_EQ(replayed.mismatch->frame, 240u);
  EXPECT_EQ(replayed.frames, 240u);
  EXPECT_EQ(replayed.mismatch->fields, std::vector<std::string>{"game_state.points"});
}

TEST(LaunchRecording, ADifferentPressIsCaughtAtTheNextCheckpoint) {
  Recording recording = record_run(600);
  // The first launch comes 100 frames later than recorded.
  std::size_t first_press = 0;
  // Stops at the first frame with input. There must be one, which the autoplay in `record_run`
  // provides.
  while (recording.frames[first_press].events.empty())
    ++first_press;
  // Input alone is moved; the checkpoints still describe the run with the early press. Whatever
  // frame `first_press` + 100 held is replaced.
  recording.frames[first_press + 100].events = recording.frames[first_press].events;
  recording.frames[first_press].events.clear();
  const Replayed replayed = replay_of(std::move(recording));
  ASSERT_TRUE(replayed.mismatch);
  // `first_press` is an index and frames count from one. Index 59 is frame 60, which has a
  // checkpoint of its own: (59 / 60 + 1) * 60 = 60. Index 60 is frame 61 and gives 120.
  const std::uint64_t next_checkpoint = (first_press / 60 + 1) * 60;
  EXPECT_EQ(replayed.mismatch->frame, next_checkpoint);
  EXPECT_FALSE(replayed.mismatch->fields.empty());
}

TEST(LaunchRecording, AQuestionAskedOutOfOrderStopsTheReplayInThatFrame) {
  Recording recording = record_run(300);
  // Index 99 is frame 100, which must hold at least one answer. The game still asks its usual
  // question there but finds the answer to another, so the replay stops at once and doesn't wait
  // for the checkpoint at frame 120.
  recording.frames[99].answers.front().kind = PlatformAnswer::Kind::signed_in;
  const Replayed replayed = replay_of(std::move(recording));
  ASSERT_TRUE(replayed.mismatch);
  EXPECT_EQ(replayed.mismatch->frame, 100u);
  EXPECT_NE(replayed.mismatch->what.find("the sign-in status"), std::string::npos)
      << replayed.mismatch->what;
}

TEST(LaunchRecording, AChangedByteIsReportedInTheFrameThatHoldsIt) {
  const Recording recording = record_run(400);
  // Where each frame's bytes end, from the writer that made them.
  RecordingWriter writer(recording.header, recording.setup);
  // For each frame, the offset just past its last byte, which is also where the next frame starts.
  std::vector<std::size_t> ends;
  const std::size_t header_end = writer.bytes().size();
  for (const RecordedFrame& f : recording.frames) {
    writer.add(f);
    ends.push_back(writer.bytes().size());
  }
  const std::string bytes = writer.finished();
  // Starts inside the first frame, so the header stays whole, and samples every 37th byte up to
  // the end of the last frame. The end mark is left out.
  for (std::size_t offset = header_end + 3; offset < ends.back(); offset += 37) {
    SCOPED_TRACE(offset);
    std::string damaged = bytes;
    damaged[offset] = static_cast<char>(damaged[offset] ^ 0x20);
    const ReadRecording read = read_recording(damaged);
    // Counts the frames that end at or before `offset`, then adds one. With ends at 20, 22 and 30,
    // offset 22 is the first byte of frame 3: two ends are not above it, and 2 + 1 = 3. A lower
    // bound would stop at the 22 and give frame 2.
    const std::size_t frame =
        static_cast<std::size_t>(std::upper_bound(ends.begin(), ends.end(), offset) -
                                 ends.begin()) +
        1;
    ASSERT_NE(read.error, "");
    // One check byte in 256 lets a damage through; the next frame's, which covers it too,
    // catches it.
    const std::size_t reported = read.recording.frames.size() + 1;
    // The frames read before the error are kept, so the one that failed is their number plus one.
    EXPECT_TRUE(reported == frame || reported == frame + 1) << read.error;
    EXPECT_NE(read.error.find("frame " + std::to_string(reported)), std::string::npos)
        << read.error;
  }
}

TEST(LaunchRecording, TheHeaderKeepsThePlatformsTraitsAndRefusesAByteNoWriterMakes) {
  const RecordingHeader headers[] = {
      {},
      {game_logic_version, 7, PlatformKind::ios, ScreenId::game, false, std::nullopt},
      {game_logic_version, 0, PlatformKind::desktop, ScreenId::loading_screen, true,
       PlatformKind::android},
      {game_logic_version, ~0ull, PlatformKind::android, ScreenId::start_menu, false,
       PlatformKind::ios},
      {game_logic_version, 1, PlatformKind::desktop, ScreenId::loading_screen, true, std::nullopt,
       true},
  };
  for (const RecordingHeader& header : headers) {
    // A header with no answers and no frames still makes a whole recording once it has its end
    // mark.
    const ReadRecording read = read_recording(RecordingWriter(header, {}).finished());
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.recording.header, header);
  }
  // "ZREC", the version, the logic version (one byte), the content hash (eight), then the
  // platform byte: the kind's bit pattern 3 and a store past the last kind are refused.
  const std::string plain = RecordingWriter(RecordingHeader{}, {}).finished();
  for (const std::uint8_t platform : {0x03, 0x40}) {
    SCOPED_TRACE(static_cast<int>(platform));
    std::string bytes = plain;
    // The platform byte's place is 4 + 1 + 1 + 8 = 14, which holds while the logic version is
    // below 128 and fits in one byte. The header's check byte is not made to fit, yet the message
    // must still name the platform.
    bytes[14] = static_cast<char>(platform);
    EXPECT_NE(read_recording(bytes).error.find("unknown platform"), std::string::npos);
  }
}

TEST(LaunchRecording, ACutOffRecordingIsAnErrorWhereverItIsCut) {
  const std::string bytes = encode(record_run(300));
  // The cuts fall inside the magic, in the header, among the frames and in the end mark. These 500
  // frames give a mark of 1 + 2 + 4 = 7 bytes, so dropping 6 leaves just its tag and dropping 1
  // spoils only its checksum.
  for (const std::size_t keep : {std::size_t{0}, std::size_t{2}, std::size_t{6}, std::size_t{40},
                                 bytes.size() / 2, bytes.size() - 6, bytes.size() - 1}) {
    SCOPED_TRACE(keep);
    const ReadRecording read = read_recording(std::string_view(bytes).substr(0, keep));
    EXPECT_NE(read.error, "");
  }
  EXPECT_EQ(read_recording(bytes).error, "");
  EXPECT_NE(read_recording(bytes + "x").error, "");
}

TEST(LaunchRecording, TheToolRefusesACutOffRecordingUnlessItStopsBeforeTheCut) {
  ScratchDir dir;
  const std::string file = dir.path_of("run.zrec");
  // A recording holds what a player and the platform did, so a script command that jumps to a
  // screen is refused with status 2.
  ASSERT_EQ(run_headless_tool("goto game\n", "--record " + file).exit_status, 2)
      << "goto is not something a player does";
  ASSERT_EQ(run_headless_tool(read_scenario("full_flow.txt"), "--record " + file).exit_status, 0);
  const std::string whole = dir.get("run.zrec");
  dir.put("cut.zrec", whole.substr(0, whole.size() / 2));
  const ToolRun cut = run_headless_tool("dump\n", "--replay " + dir.path_of("cut.zrec"));
  EXPECT_EQ(cut.exit_status, 2);
  // Half the bytes may end inside a frame or between two.
  EXPECT_NE(cut.errors.find("cut off"), std::string::npos) << cut.errors;
  // The cut lies far into the run, but the refusal must come without a summary or a dump of the
  // part that did play.
  EXPECT_TRUE(cut.lines.empty());

  // Works only while half of the recording still holds 300 whole frames. Both the summary and the
  // dump must then show frame 300.
  const ToolRun early =
      run_headless_tool("dump\n", "--replay " + dir.path_of("cut.zrec") + " --until 300");
  ASSERT_EQ(early.exit_status, 0) << early.errors;
  EXPECT_EQ(early.lines[0]["replay"]["frames"], 300);
  EXPECT_EQ(early.lines[1]["frame"], 300);

  const ToolRun missing = run_headless_tool("", "--replay " + dir.path_of("none.zrec"));
  EXPECT_EQ(missing.exit_status, 2);
}

TEST(LaunchRecording, AFrameWithNothingNewCostsTwoBytesAndFiveMinutesOfABrowsersTimesStaySmall) {
  RecordingWriter writer(RecordingHeader{}, {});
  RecordedFrame quiet;
  writer.add(quiet);
  // Measured from the second frame on, so nothing that only a first frame might write is counted.
  // The two bytes are the tag and the check byte.
  const std::size_t before = writer.bytes().size();
  writer.add(quiet);
  EXPECT_EQ(writer.bytes().size() - before, 2u);

  // Five minutes of autoplay at a browser's frame times, which come in steps of 100 us.
  LaunchRecorder recorder(ScreenId::game);
  SessionOptions options;
  options.first = ScreenId::game;
  options.tap = &recorder;
  HeadlessSession session(game_files(), options);
  session.set_autoplay(true);
  std::uint64_t jitter = 7;
  // 5 * 60 * 60 is 18,000 frames, so the bound of 64,000 bytes below allows about three and a half
  // bytes a frame, input and checkpoints included.
  for (int i = 0; i < 5 * 60 * 60; ++i) {
    // A plain generator with a fixed start, so the times are the same in each run; the unsigned
    // product wraps by design. The top two bits are used because the low bits of such a generator
    // repeat quickly.
    jitter = jitter * 6364136223846793005u + 1442695040888963407u;
    // The shift leaves 0 to 3, so a frame takes 16,600, 16,700, 16,800 or 16,900 us.
    session.run_frame(16600 + 100 * static_cast<std::int64_t>(jitter >> 62));
  }
  EXPECT_LT(recorder.recording().size(), 64'000u);
}

// The recorder is given a limit of 2000 bytes while the game plays on for 3000 frames. It must
// stop at a whole frame and still add its end mark, for which the bound of 2200 leaves room; fewer
// than 3000 frames show that the limit was met.
TEST(LaunchRecording, AFullRecorderKeepsAWholeRecording) {
  LaunchRecorder recorder(ScreenId::game, 0, 2000);
  SessionOptions options;
  options.first = ScreenId::game;
  options.tap = &recorder;
  HeadlessSession session(game_files(), options);
  session.set_autoplay(true);
  session.run_frames(3000);
  const std::string bytes = recorder.recording();
  EXPECT_LT(bytes.size(), 2200u);
  const ReadRecording read = read_recording(bytes);
  EXPECT_EQ(read.error, "");
  EXPECT_GT(read.recording.frames.size(), 100u);
  EXPECT_LT(read.recording.frames.size(), 3000u);
}

// The replay's game writes as the recorded one did, but the disk is touched only in a folder
// named for it, and there a file the game could not read stays as it was.
TEST(LaunchRecording, AReplayWritesOnlyToANamedFolderAndNeverOverAFileItCannotRead) {
  ScratchDir dir;
  const std::string file = dir.path_of("run.zrec");
  ASSERT_EQ(
      run_headless_tool(read_scenario("full_flow.txt"), "--seed 5 --record " + file).exit_status,
      0);
  struct Case {
    const char* name;
    std::optional<std::string> saves;  // what the folder's saves.ini holds before
    bool replaced;
  };
  // The NUL is added as a char, since inside the literal it would end the text. Both unreadable
  // files begin with a proper best score, so a game that read only their start would take them for
  // good ones.
  const Case cases[] = {
      {"an empty folder", std::nullopt, true},
      {"a best score of 900, then a NUL byte", std::string("[saves]\nbest_score = 900\n") + '\0',
       false},
      {"300 KiB", "[saves]\nbest_score = 900\n" + std::string(300 * 1024, '#'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir saves;
    if (c.saves) saves.put("saves.ini", *c.saves);
    const ToolRun run = run_headless_tool("", "--replay " + file + " --save-dir " + saves.path());
    // A save file that can't be read is no failure of the replay: the status stays 0 and only
    // standard error tells of it.
    ASSERT_EQ(run.exit_status, 0) << run.errors;
    const std::vector<std::string> names = saves.names();
    // The whole list is compared, so a temporary file left beside the saves would fail here too.
    ASSERT_EQ(names, std::vector<std::string>{"saves.ini"});
    if (c.replaced) {
      EXPECT_NE(saves.get("saves.ini").find("best_score"), std::string::npos);
      EXPECT_EQ(run.errors, "");
    } else {
      EXPECT_EQ(saves.get("saves.ini"), *c.saves);
      const std::string said = "saves.ini in the save folder cannot be read";
      const std::size_t at = run.errors.find(said);
      EXPECT_NE(at, std::string::npos) << run.errors;
      // Looks again from just past the first place. If nothing was found, `at` + 1 wraps round to
      // 0 and this search finds nothing either, so only the check above fails.
      EXPECT_EQ(run.errors.find(said, at + 1), std::string::npos) << "said once";
    }
  }
}

}  // namespace
}  // namespace zintra::test
