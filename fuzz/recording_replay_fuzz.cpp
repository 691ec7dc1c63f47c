// The recording reader and the replay over whole games: whatever the bytes, the reader stops with
// a problem or an end, the replay never crashes or runs past its frames, and what it prints is
// JSON and what it says on its error stream is printable.
//
// Input: a recording. Its check bytes and CRC are taken as right (the reader's skip mode), so a
// changed byte reaches the part it changes rather than the check in front of it; its game logic
// version is set to this build's, so the seeds stay useful when the version moves on; the game
// files' hash is not asked for. At most a few thousand frames are replayed, so one input stays
// quick.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "diagnostics/launch_replay.h"
#include "diagnostics/recording_reader.h"
#include "diagnostics/string_source.h"
#include "fuzz/property.h"
#include "tools/headless/asset_folder.h"
#include "tools/headless/headless_session.h"
#include "tools/headless/launch_files.h"
#include "tools/headless/replay_storage.h"

namespace zintra::fuzz {
namespace {

constexpr std::uint64_t most_frames = 3000;

const GameFiles& game_files() {
  static const Result<GameFiles> files = load_asset_folder(source_asset_dir());
  require(files.ok(), "the game's files load");
  return *files;
}

bool printable(const std::string& text) {
  for (const char c : text) {
    if (c != '\n' && (c < 0x20 || c > 0x7E)) return false;
  }
  return true;
}

// The logic version is the varint after "ZREC" and the format byte.
std::string with_this_logic_version(std::string_view bytes) {
  constexpr std::size_t at = 5;
  std::string out(bytes);
  if (out.size() <= at || out.compare(0, 4, "ZREC") != 0) return out;
  std::size_t end = at;
  while (end < out.size() && end - at < 10 && (static_cast<unsigned char>(out[end]) & 0x80) != 0)
    ++end;
  if (end >= out.size()) return out;
  std::string version;
  for (std::uint64_t v = game_logic_version;; v >>= 7) {
    version.push_back(static_cast<char>((v & 0x7F) | (v >= 0x80 ? 0x80 : 0)));
    if (v < 0x80) break;
  }
  return out.replace(at, end + 1 - at, version);
}

void replay(std::string_view input) {
  const std::string bytes = with_this_logic_version(input);
  StringSource source(bytes);
  RecordingReader reader(source, std::nullopt, most_recording_bytes, RecordingReader::Checks::skip);
  if (!reader.read_header()) {
    require(reader.problem() != RecordingProblem::none, "a refused header names its problem");
    require(printable(reader.error()), "the header's error is printable");
    return;
  }
  std::ostringstream errors;
  ReplayStorage storage(nullptr, errors);
  LaunchReplay replay(reader, most_frames);
  SessionOptions options;
  options.os = reader.header().kind;
  options.shares_on_web = reader.header().shares_on_web;
  options.store = reader.header().store;
  options.board_services = reader.header().board_services;
  options.first = reader.header().first;
  options.storage = &storage;
  options.tap = &replay;
  HeadlessSession session(game_files(), options);
  std::ostringstream out;
  const bool whole = run_replay(session, replay, reader, out, errors);
  require(replay.frames_played() <= most_frames, "the replay stops at its last frame");
  require(replay.frames_played() <= reader.frames_read(), "only frames read are played");
  require(printable(errors.str()), "what the replay says is printable");
  if (!whole) {
    require(reader.problem() != RecordingProblem::none, "a replay stopped short names why");
    require(out.str().empty(), "a replay stopped short prints nothing");
    return;
  }
  const nlohmann::json summary = nlohmann::json::parse(out.str(), nullptr, false);
  require(!summary.is_discarded(), "the replay prints JSON");
  require(summary["replay"]["frames"] == replay.frames_played(), "it prints the frames played");
}

}  // namespace
}  // namespace zintra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zintra::fuzz::replay(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
