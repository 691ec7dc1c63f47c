// Submission handling: any bytes replay to a finding, the same one twice; a run the replay
// found, timed by the server exactly as it was played, is accepted, and is refused when its
// finish names other bytes or its wall time was half its game time.
//
// Input: the bytes of a submitted recording (the seeds are browser-like runs).
#include <cstdint>
#include <string>
#include <string_view>

#include "board/run_judge.h"
#include "board/run_replay.h"
#include "board/secrets.h"
#include "fuzz/property.h"
#include "tools/headless/asset_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zintra;
  using namespace zintra::fuzz;
  static const Result<GameFiles> files = load_asset_folder(source_asset_dir());
  require(files.ok(), "the game's files load");
  board::ReplayLimits limits;
  limits.max_frames = 20'000;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const board::ReplayOutcome first = board::replay_recording(*files, bytes, limits);
  const board::ReplayOutcome second = board::replay_recording(*files, bytes, limits);
  require(first.finding.reason == second.finding.reason, "a replay finds the same twice");
  require(first.runs.size() == second.runs.size(), "a replay finds the same runs twice");
  require(first.finding.reason != board::Reason::ok || !first.runs.empty(),
          "a scored recording holds a run");
  require(first.finding.reason == board::Reason::ok || !first.finding.detail.empty(),
          "a refusal says why");
  if (first.finding.reason != board::Reason::ok) return 0;

  const board::ReplayedRun& run = first.runs.back();
  require(run.first_frame <= run.last_frame && run.game_us > 0, "a run spans its frames");
  board::RunRecord record;
  record.started_ms = 1'000'000;
  record.finished_ms = record.started_ms + run.game_us / 1000;
  record.finish_sha256 = board::sha256_hex(bytes);
  record.finish_points = run.points;
  const std::int64_t now = *record.finished_ms + 1000;
  require(board::judge_run(run, record, record.finish_sha256, now).reason == board::Reason::ok,
          "a run timed as it was played is accepted");
  require(board::judge_run(run, record, board::sha256_hex("other"), now).reason ==
              board::Reason::hash_mismatch,
          "other bytes than the finish named are refused");
  if (run.game_us > 10'000'000) {
    record.finished_ms = record.started_ms + run.game_us / 2000;
    require(
        board::judge_run(run, record, record.finish_sha256, now).reason == board::Reason::speed_up,
        "a run played faster than the server's clock is refused");
  }
  return 0;
}
