#include "board/recording_keeper.h"

namespace zintra::board {

std::set<std::string> RecordingKeeper::standing_runs(const std::vector<std::string>& boards) const {
  std::set<std::string> runs;
  if (places_ <= 0) return runs;
  for (const std::string& board : boards) {
    for (const BoardEntry& e : store_.top(board, places_)) {
      if (!e.run_id.empty()) runs.insert(e.run_id);
    }
  }
  return runs;
}

void RecordingKeeper::accepted(const std::string& run_id, const std::string& recording,
                               const std::vector<std::string>& run_boards,
                               const std::vector<std::string>& current_boards) {
  if (standing_runs(run_boards).contains(run_id)) store_.keep_recording(run_id, recording);
  // The kept list is read before the boards: a recording another server keeps meanwhile has
  // its score on the boards already, so it is never taken for one that left them.
  const std::vector<std::string> kept_now = store_.kept_recordings();
  const std::set<std::string> standing = standing_runs(current_boards);
  for (const std::string& kept_run : kept_now) {
    if (!standing.contains(kept_run)) store_.drop_recording(kept_run);
  }
}

std::set<std::string> RecordingKeeper::kept() const {
  const std::vector<std::string> ids = store_.kept_recordings();
  return {ids.begin(), ids.end()};
}

}  // namespace zintra::board
