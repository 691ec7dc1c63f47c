// The embedded store: one SQLite file in WAL mode, each accepted score synced to disk before
// record_score returns. One connection, taken in turn.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "board/board_store.h"

// Declared here without the SQLite header, so code that includes this class need not see SQLite;
// the class holds only pointers to these types, for which a declaration is enough.
struct sqlite3;
struct sqlite3_stmt;

namespace zintra::board {

class SqliteStore final : public BoardStore {
 public:
  // Throws when the file cannot be opened or set up.
  explicit SqliteStore(const std::string& path);
  ~SqliteStore() override;
  // A copy would carry the same raw connection and statement pointers as the original, so two
  // objects would share one connection under two different mutexes.
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void add_player(const PlayerRecord& player) override;
  [[nodiscard]] std::optional<PlayerRecord> player_by_token(const std::string& token_hash) override;
  void rename_player(const std::string& id, const std::string& name) override;
  void add_run(const RunRecord& run) override;
  [[nodiscard]] std::optional<RunRecord> run(const std::string& id) override;
  [[nodiscard]] bool finish_run(const std::string& id, std::int64_t finished_ms,
                                const std::string& sha256, int points) override;
  [[nodiscard]] bool spend_run(const std::string& id) override;
  [[nodiscard]] bool record_score(const std::string& run_id, const std::string& player_id,
                                  std::int64_t score,
                                  const std::vector<std::string>& boards) override;
  [[nodiscard]] std::optional<Standing> standing(const std::string& board,
                                                 const std::string& player_id) override;
  [[nodiscard]] std::vector<BoardEntry> top(const std::string& board, int count) override;
  [[nodiscard]] std::vector<BoardEntry> around(const std::string& board,
                                               const std::string& player_id, int each) override;
  [[nodiscard]] std::int64_t board_size(const std::string& board) override;
  void count_event(const std::string& day, const std::string& event) override;
  void probe() override;
  [[nodiscard]] std::string shared_key() override;
  [[nodiscard]] std::vector<EventCount> event_counts() override;
  [[nodiscard]] std::vector<BoardSize> board_sizes() override;

  // Many players at once in one transaction, for benchmarks.
  void add_scores_in_bulk(const std::string& board, const std::vector<PlayerRecord>& players,
                          const std::vector<std::int64_t>& scores);

 private:
  // Only named here. `prepared` returns it by value, so it can be called only where the full
  // definition is visible.
  class Statement;
  Statement prepared(const char* sql);
  void execute(const char* sql);
  std::int64_t higher_count(const std::string& board, std::int64_t score);
  void raise_best(const std::string& board, const std::string& player_id, std::int64_t score);
  // `from` is optional so that a move with no starting score can be told apart from a move that
  // starts at score 0.
  void move_player(const std::string& board, std::optional<std::int64_t> from, std::int64_t to);
  std::vector<BoardEntry> entries(Statement& query, const std::string& board);
  void rank(std::vector<BoardEntry>& entries, const std::string& board);

  // Not recursive: a method that holds it must not call another that locks it, or the thread
  // blocks on itself.
  std::mutex mutex_;
  // Null until the constructor opens the file. When a constructor throws, the destructor does not
  // run, so a plain pointer like this one is not released by it on that path.
  sqlite3* db_ = nullptr;
  // Keyed by the address of the SQL text, not by its characters: two equal strings at different
  // addresses are two entries, and a key must stay valid and unchanged for as long as its entry.
  // String literals meet that rule.
  std::map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace zintra::board
