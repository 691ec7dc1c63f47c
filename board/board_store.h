// Where the board keeps its players, runs, scores and event counts: one interface, an engine per
// kind of store (SQLite, Redis). Every call is safe from several threads at once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/token_buckets.h"

namespace zintra::board {

struct PlayerRecord {
  std::string id;
  std::string token_hash;  // SHA-256 of the token, hex: the token itself is never kept
  std::string name;
};

struct RunRecord {
  std::string id;
  std::string player_id;
  std::int64_t started_ms = 0;
  std::optional<std::int64_t> finished_ms;
  std::string finish_sha256;
  int finish_points = 0;
  bool spent = false;  // a submission was judged for it
};

struct BoardEntry {
  std::int64_t rank = 0;  // 1 + the number of higher scores
  std::string player_id;
  std::string name;
  std::int64_t score = 0;
  std::string run_id;  // the run that set this best; empty for a best set before runs were noted
  std::int64_t played_ms = 0;  // when that run started
  friend bool operator==(const BoardEntry&, const BoardEntry&) = default;
};

struct Standing {
  std::int64_t rank = 0;
  std::int64_t score = 0;
  friend bool operator==(const Standing&, const Standing&) = default;
};

// A board as one read shows it: its size, its top, and a player's standing with the entries
// around them (when the player is on it).
struct BoardView {
  std::int64_t players = 0;
  std::vector<BoardEntry> top;
  std::optional<Standing> me;
  std::vector<BoardEntry> around;
};

struct EventCount {
  std::string day;
  std::string event;
  std::int64_t count = 0;
};

struct BoardSize {
  std::string board;
  std::int64_t players = 0;
};

class BoardStore {
 public:
  virtual ~BoardStore() = default;

  virtual void add_player(const PlayerRecord& player) = 0;
  [[nodiscard]] virtual std::optional<PlayerRecord> player_by_token(
      const std::string& token_hash) = 0;
  virtual void rename_player(const std::string& id, const std::string& name) = 0;

  virtual void add_run(const RunRecord& run) = 0;
  [[nodiscard]] virtual std::optional<RunRecord> run(const std::string& id) = 0;
  // False when the run was already finished.
  [[nodiscard]] virtual bool finish_run(const std::string& id, std::int64_t finished_ms,
                                        const std::string& sha256, int points) = 0;
  // Spends the run; false when it was spent already.
  [[nodiscard]] virtual bool spend_run(const std::string& id) = 0;
  // Spends the run and raises the player's best on each board to score, at once, noting the run
  // as the one that set each best it raised: false (and nothing changed) when the run was spent
  // already. Durable when it returns.
  [[nodiscard]] virtual bool record_score(const std::string& run_id, const std::string& player_id,
                                          std::int64_t score,
                                          const std::vector<std::string>& boards) = 0;

  [[nodiscard]] virtual std::optional<Standing> standing(const std::string& board,
                                                         const std::string& player_id) = 0;
  [[nodiscard]] virtual std::vector<BoardEntry> top(const std::string& board, int count) = 0;
  // Up to `each` entries above the player, the player, and up to `each` below.
  [[nodiscard]] virtual std::vector<BoardEntry> around(const std::string& board,
                                                       const std::string& player_id, int each) = 0;
  [[nodiscard]] virtual std::int64_t board_size(const std::string& board) = 0;
  // The top `count`, and `player_id`'s standing with `each` entries either side (no player when
  // it is empty); a store that can answer it in one step does.
  [[nodiscard]] virtual BoardView view(const std::string& board, int count,
                                       const std::string& player_id, int each) {
    BoardView v{board_size(board), top(board, count), std::nullopt, {}};
    if (!player_id.empty()) v.me = standing(board, player_id);
    if (v.me) v.around = around(board, player_id, each);
    return v;
  }

  // The recordings of the runs worth watching, kept byte for byte; the board decides which.
  virtual void keep_recording(const std::string& run_id, const std::string& bytes) = 0;
  [[nodiscard]] virtual std::optional<std::string> recording(const std::string& run_id) = 0;
  [[nodiscard]] virtual std::vector<std::string> kept_recordings() = 0;
  virtual void drop_recording(const std::string& run_id) = 0;
  // Everything of the player, at once: the name and token, the runs and their recordings, and
  // the scores on every board.
  virtual void delete_player(const std::string& player_id) = 0;

  virtual void count_event(const std::string& day, const std::string& event) = 0;
  // Writes a mark of its own and waits for it to hold: throws when the store cannot be reached
  // or written, as every write would then fail.
  virtual void probe() = 0;
  // A random key made the first time any server asks for it, and kept: every server on the
  // store then signs and checks the same way.
  [[nodiscard]] virtual std::string shared_key() = 0;
  [[nodiscard]] virtual std::vector<EventCount> event_counts() = 0;
  [[nodiscard]] virtual std::vector<BoardSize> board_sizes() = 0;

  // Buckets every server on this store shares, for limits that hold across servers; nothing
  // when the store is one machine's own.
  [[nodiscard]] virtual TokenBuckets* shared_buckets() { return nullptr; }
};

}  // namespace zintra::board
