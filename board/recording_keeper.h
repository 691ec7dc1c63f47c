// Which recordings the board keeps for watching: the run that set a player's best, while that
// best stands in the top places (100) of any current board (today, this week, all time). A run
// leaves the store once it has left them all; the store then holds a few hundred recordings at
// most, whatever the number of players.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "board/board_store.h"

namespace zintra::board {

class RecordingKeeper {
 public:
  // places: how many top places of a board are watched (0: none).
  RecordingKeeper(BoardStore& store, int places) : store_(store), places_(places) {}

  // After a run was accepted onto the boards: its recording is kept when it set a best in a
  // top 100, and every kept recording that stands in none of the current boards' goes.
  void accepted(const std::string& run_id, const std::string& recording,
                const std::vector<std::string>& run_boards,
                const std::vector<std::string>& current_boards);
  // The kept runs, to say which board rows can be watched.
  [[nodiscard]] std::set<std::string> kept() const;

 private:
  [[nodiscard]] std::set<std::string> standing_runs(const std::vector<std::string>& boards) const;

  BoardStore& store_;
  int places_;
};

}  // namespace zintra::board
