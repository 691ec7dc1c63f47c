/*
 * Keeps players, runs, best scores and counters in one SQLite database, over a single connection.
 * A call locks mutex_, fetches cached statements by their SQL, and steps them; helpers such as
 * prepared, raise_best and higher_count take no lock and rely on the caller's. An accepted score
 * spends its run, raises the player's best on each board and moves the player between score counts
 * in one transaction. Ranks are then read from those counts, so scores and score_counts must
 * always change together.
 */
#include "board/sqlite_store.h"

#include "board/secrets.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace zintra::board {
namespace {

// Runs at every open, so each statement has to be harmless on a database that already has its
// tables. scores_order holds a board's rows by score and then player, the order that top and
// around page through.
constexpr const char* schema = R"(
CREATE TABLE IF NOT EXISTS players(
  id TEXT PRIMARY KEY, token_hash TEXT NOT NULL UNIQUE, name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS runs(
  id TEXT PRIMARY KEY, player_id TEXT NOT NULL, started_ms INTEGER NOT NULL,
  finished_ms INTEGER, finish_sha256 TEXT NOT NULL DEFAULT '',
  finish_points INTEGER NOT NULL DEFAULT 0, spent INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS scores(
  board TEXT NOT NULL, player_id TEXT NOT NULL, score INTEGER NOT NULL,
  PRIMARY KEY(board, player_id)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS scores_order ON scores(board, score, player_id);
CREATE TABLE IF NOT EXISTS score_counts(
  board TEXT NOT NULL, score INTEGER NOT NULL, players INTEGER NOT NULL,
  PRIMARY KEY(board, score)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS events(
  day TEXT NOT NULL, event TEXT NOT NULL, count INTEGER NOT NULL,
  PRIMARY KEY(day, event)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS probes(id INTEGER PRIMARY KEY, count INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS shared_keys(name TEXT PRIMARY KEY, value TEXT NOT NULL);
)";

}  // namespace

// A cached prepared statement, bound and stepped, reset when it goes out of scope.
class SqliteStore::Statement {
 public:
  // Borrows the statement: the cache in statements_ owns it and the store's destructor finalizes
  // it.
  Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  ~Statement() {
    // An unfinished SELECT would otherwise keep its read open, and SQLite refuses new bindings on
    // a statement that is still being stepped. Clearing them keeps one call's values from leaking
    // into the next.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  // A copy would reset the statement under the other's feet. prepared can still return one by
  // value, since C++17 builds it directly in the caller.
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters count from 1, while the columns read below count from 0.
  Statement& bind(int at, std::int64_t v) {
    sqlite3_bind_int64(stmt_, at, v);
    return *this;
  }
  Statement& bind(int at, const std::string& v) {
    // SQLITE_TRANSIENT has SQLite copy the text at once, so the string need not outlive the call.
    sqlite3_bind_text(stmt_, at, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // True while a row is there.
  bool step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db_));
  }
  // For statements whose rows don't matter; a write takes effect only when stepped.
  void run() {
    while (step()) {
    }
  }
  [[nodiscard]] std::int64_t integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
  }
  [[nodiscard]] bool is_null(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
  }
  [[nodiscard]] std::string text(int column) const {
    // The text is fetched before its size, as fetching may convert the value and change its byte
    // count. NULL reads as an empty string.
    const auto* p = sqlite3_column_text(stmt_, column);
    return p == nullptr
               ? std::string()
               : std::string(reinterpret_cast<const char*>(p),
                             static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_;
};

SqliteStore::SqliteStore(const std::string& path) {
  // NOMUTEX turns off SQLite's own locking of the connection, so mutex_ has to keep threads from
  // using it at the same time.
  if (sqlite3_open_v2(path.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open usually still gives a handle, which carries the message and must be closed.
    // The message is copied first, as closing frees it.
    const std::string why = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open " + path + ": " + why);
  }
  // When another connection holds the lock, a statement retries for up to five seconds before it
  // fails as busy.
  sqlite3_busy_timeout(db_, 5000);
  // WAL lets readers on; FULL syncs every commit, so an answered score survives a crash.
  execute("PRAGMA journal_mode=WAL");
  execute("PRAGMA synchronous=FULL");
  execute(schema);
}

// How many players stand at each score of a board, kept with the scores: a rank then adds up a
// few counts instead of walking every higher score.
void SqliteStore::move_player(const std::string& board, std::optional<std::int64_t> from,
                              std::int64_t to) {
  // Empty for a player new to the board. Going from 500 to 800 takes one from the count at 500 and
  // adds one at 800, so the board's total stays the same. A count may fall to 0 and its row
  // remain, which adds nothing to the sums.
  if (from) {
    prepared("UPDATE score_counts SET players = players - 1 WHERE board = ? AND score = ?")
        .bind(1, board)
        .bind(2, *from)
        .run();
  }
  prepared(
      "INSERT INTO score_counts(board, score, players) VALUES(?, ?, 1) "
      "ON CONFLICT(board, score) DO UPDATE SET players = players + 1")
      .bind(1, board)
      .bind(2, to)
      .run();
}

// Keeps the higher of the stored and the new score. It writes to two tables, so callers run it
// inside a transaction.
void SqliteStore::raise_best(const std::string& board, const std::string& player_id,
                             std::int64_t score) {
  std::optional<std::int64_t> old;
  {
    // The block ends the read before the writes below begin.
    Statement q = prepared("SELECT score FROM scores WHERE board = ? AND player_id = ?");
    q.bind(1, board).bind(2, player_id);
    if (q.step()) old = q.integer(0);
  }
  // An equal score changes nothing either, so the counts are left alone.
  if (old && *old >= score) return;
  prepared("INSERT OR REPLACE INTO scores(board, player_id, score) VALUES(?, ?, ?)")
      .bind(1, board)
      .bind(2, player_id)
      .bind(3, score)
      .run();
  // Needs the score from before the replacement, or the old count would never go down.
  move_player(board, old, score);
}

SqliteStore::~SqliteStore() {
  // Statements go first: sqlite3_close refuses to close a connection that still has some.
  for (auto& [sql, stmt] : statements_)
    sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

// For SQL without parameters; unlike prepared, it runs every statement in the string, as the
// schema needs.
void SqliteStore::execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // SQLite allocated the message, so it is copied and then freed with sqlite3_free before the
    // throw.
    const std::string why = error != nullptr ? error : "unknown";
    sqlite3_free(error);
    throw std::runtime_error("SQLite: " + why);
  }
}

// Compiles each SQL text once and reuses it. Two live Statements with the same SQL would share one
// cursor, so a caller must let the first go out of scope before asking for it again.
SqliteStore::Statement SqliteStore::prepared(const char* sql) {
  auto found = statements_.find(sql);
  if (found == statements_.end()) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db_));
    }
    found = statements_.emplace(sql, stmt).first;
  }
  return Statement(db_, found->second);
}

void SqliteStore::add_player(const PlayerRecord& player) {
  const std::lock_guard lock(mutex_);
  // A repeated id or token hash breaks a constraint and throws; nothing is overwritten.
  prepared("INSERT INTO players(id, token_hash, name) VALUES(?, ?, ?)")
      .bind(1, player.id)
      .bind(2, player.token_hash)
      .bind(3, player.name)
      .run();
}

std::optional<PlayerRecord> SqliteStore::player_by_token(const std::string& token_hash) {
  const std::lock_guard lock(mutex_);
  Statement q = prepared("SELECT id, name FROM players WHERE token_hash = ?");
  q.bind(1, token_hash);
  if (!q.step()) return std::nullopt;
  return PlayerRecord{q.text(0), token_hash, q.text(1)};
}

void SqliteStore::rename_player(const std::string& id, const std::string& name) {
  const std::lock_guard lock(mutex_);
  // Board queries join the name in when they read, so a new name shows on every board without
  // touching a score. An unknown id changes nothing.
  prepared("UPDATE players SET name = ? WHERE id = ?").bind(1, name).bind(2, id).run();
}

void SqliteStore::add_run(const RunRecord& run) {
  const std::lock_guard lock(mutex_);
  // The columns left out take their defaults: no finish time, and not spent.
  prepared("INSERT INTO runs(id, player_id, started_ms) VALUES(?, ?, ?)")
      .bind(1, run.id)
      .bind(2, run.player_id)
      .bind(3, run.started_ms)
      .run();
}

std::optional<RunRecord> SqliteStore::run(const std::string& id) {
  const std::lock_guard lock(mutex_);
  Statement q = prepared(
      "SELECT player_id, started_ms, finished_ms, finish_sha256, finish_points, spent "
      "FROM runs WHERE id = ?");
  q.bind(1, id);
  if (!q.step()) return std::nullopt;
  RunRecord r;
  r.id = id;
  r.player_id = q.text(0);
  r.started_ms = q.integer(1);
  // NULL stays an empty optional, which is how judge_run tells a run without a finish notice from
  // a finished one.
  if (!q.is_null(2)) r.finished_ms = q.integer(2);
  r.finish_sha256 = q.text(3);
  r.finish_points = static_cast<int>(q.integer(4));
  r.spent = q.integer(5) != 0;
  return r;
}

bool SqliteStore::finish_run(const std::string& id, std::int64_t finished_ms,
                             const std::string& sha256, int points) {
  const std::lock_guard lock(mutex_);
  // The first notice stands: the NULL test makes a second one match no row, even with the same
  // values. False therefore means an unknown run or one already finished.
  prepared(
      "UPDATE runs SET finished_ms = ?, finish_sha256 = ?, finish_points = ? "
      "WHERE id = ? AND finished_ms IS NULL")
      .bind(1, finished_ms)
      .bind(2, sha256)
      .bind(3, points)
      .bind(4, id)
      .run();
  // Counts the rows of the latest write on this connection; the lock keeps another thread's write
  // from coming in between.
  return sqlite3_changes(db_) == 1;
}

bool SqliteStore::spend_run(const std::string& id) {
  const std::lock_guard lock(mutex_);
  // Test and change are one statement, so only one caller can get true for a run.
  prepared("UPDATE runs SET spent = 1 WHERE id = ? AND spent = 0").bind(1, id).run();
  return sqlite3_changes(db_) == 1;
}

bool SqliteStore::record_score(const std::string& run_id, const std::string& player_id,
                               std::int64_t score, const std::vector<std::string>& boards) {
  const std::lock_guard lock(mutex_);
  // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
  // not halfway through the scores.
  prepared("BEGIN IMMEDIATE").run();
  try {
    prepared("UPDATE runs SET spent = 1 WHERE id = ? AND spent = 0").bind(1, run_id).run();
    // No such run, or it is already spent: no board is touched.
    if (sqlite3_changes(db_) != 1) {
      prepared("ROLLBACK").run();
      return false;
    }
    for (const std::string& board : boards)
      raise_best(board, player_id, score);
    prepared("COMMIT").run();
  } catch (...) {
    // After some errors SQLite has already rolled back by itself. Autocommit is then on again, and
    // another ROLLBACK would throw and hide the first error.
    if (sqlite3_get_autocommit(db_) == 0) prepared("ROLLBACK").run();
    throw;
  }
  // True says the run was spent and its score taken, even when it beat no earlier best.
  return true;
}

// Players strictly above a score. With one at 900, two at 800 and one at 700, asking for 700 gives
// 3, so that player's rank is 4.
std::int64_t SqliteStore::higher_count(const std::string& board, std::int64_t score) {
  Statement q =
      prepared("SELECT coalesce(sum(players), 0) FROM score_counts WHERE board = ? AND score > ?");
  q.bind(1, board).bind(2, score);
  q.step();
  return q.integer(0);
}

// Rows of (player_id, name, score) in board order, ranked.
std::vector<BoardEntry> SqliteStore::entries(Statement& query, const std::string& board) {
  std::vector<BoardEntry> out;
  while (query.step())
    out.push_back(BoardEntry{0, query.text(0), query.text(1), query.integer(2)});
  // The query is still open here, which is fine because higher_count uses other SQL.
  rank(out, board);
  return out;
}

// Entries in board order: equal scores share the rank of the first of them.
void SqliteStore::rank(std::vector<BoardEntry>& entries, const std::string& board) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Scores 900, 800, 800, 700 rank 1, 2, 2, 4. The first entry is ranked from the counts and not
    // as 1, because a page from around may start anywhere on the board.
    entries[i].rank = i > 0 && entries[i].score == entries[i - 1].score
                          ? entries[i - 1].rank
                          : 1 + higher_count(board, entries[i].score);
  }
}

std::optional<Standing> SqliteStore::standing(const std::string& board,
                                              const std::string& player_id) {
  const std::lock_guard lock(mutex_);
  std::int64_t score = 0;
  {
    Statement q = prepared("SELECT score FROM scores WHERE board = ? AND player_id = ?");
    q.bind(1, board).bind(2, player_id);
    // Without a score on this board there is no standing, rather than a last place.
    if (!q.step()) return std::nullopt;
    score = q.integer(0);
  }
  return Standing{1 + higher_count(board, score), score};
}

std::vector<BoardEntry> SqliteStore::top(const std::string& board, int count) {
  const std::lock_guard lock(mutex_);
  // player_id settles ties, so equal scores keep the same order from call to call. SQLite takes a
  // negative LIMIT as no limit.
  Statement q = prepared(
      "SELECT s.player_id, p.name, s.score FROM scores s JOIN players p ON p.id = s.player_id "
      "WHERE s.board = ? ORDER BY s.score DESC, s.player_id DESC LIMIT ?");
  q.bind(1, board).bind(2, count);
  return entries(q, board);
}

// Up to `each` entries on both sides of the player, who stands between them: with 2, at most five.
// Near an end of the board that side is just shorter.
std::vector<BoardEntry> SqliteStore::around(const std::string& board, const std::string& player_id,
                                            int each) {
  const std::lock_guard lock(mutex_);
  std::int64_t score = 0;
  {
    Statement q = prepared("SELECT score FROM scores WHERE board = ? AND player_id = ?");
    q.bind(1, board).bind(2, player_id);
    if (!q.step()) return {};
    score = q.integer(0);
  }
  // Board order is (score, player_id) from the highest down, so "above" is greater as a pair.
  std::vector<BoardEntry> above;
  {
    // Ascending order makes the LIMIT keep the nearest players above, not the board's leaders; the
    // reverse below puts them back in board order.
    Statement q = prepared(
        "SELECT s.player_id, p.name, s.score FROM scores s JOIN players p ON p.id = s.player_id "
        "WHERE s.board = ? AND (s.score, s.player_id) > (?, ?) "
        "ORDER BY s.score, s.player_id LIMIT ?");
    q.bind(1, board).bind(2, score).bind(3, player_id).bind(4, each);
    while (q.step())
      above.push_back(BoardEntry{0, q.text(0), q.text(1), q.integer(2)});
  }
  std::reverse(above.begin(), above.end());
  std::vector<BoardEntry> out = std::move(above);
  {
    // <= takes in the player's own row, hence each + 1.
    Statement below = prepared(
        "SELECT s.player_id, p.name, s.score FROM scores s JOIN players p ON p.id = s.player_id "
        "WHERE s.board = ? AND (s.score, s.player_id) <= (?, ?) "
        "ORDER BY s.score DESC, s.player_id DESC LIMIT ?");
    below.bind(1, board).bind(2, score).bind(3, player_id).bind(4, each + 1);
    while (below.step())
      out.push_back(BoardEntry{0, below.text(0), below.text(1), below.integer(2)});
  }
  rank(out, board);
  return out;
}

std::int64_t SqliteStore::board_size(const std::string& board) {
  const std::lock_guard lock(mutex_);
  // Adds up one row per distinct score instead of one per player.
  Statement q = prepared("SELECT coalesce(sum(players), 0) FROM score_counts WHERE board = ?");
  q.bind(1, board);
  q.step();
  return q.integer(0);
}

void SqliteStore::count_event(const std::string& day, const std::string& event) {
  const std::lock_guard lock(mutex_);
  prepared(
      "INSERT INTO events(day, event, count) VALUES(?, ?, 1) "
      "ON CONFLICT(day, event) DO UPDATE SET count = count + 1")
      .bind(1, day)
      .bind(2, event)
      .run();
}

void SqliteStore::probe() {
  const std::lock_guard lock(mutex_);
  // A real write, committed like any other, so a database that cannot be written shows up as an
  // exception. It reuses row 1, so the table doesn't grow.
  prepared(
      "INSERT INTO probes(id, count) VALUES(1, 1) "
      "ON CONFLICT(id) DO UPDATE SET count = count + 1")
      .run();
}

std::string SqliteStore::shared_key() {
  const std::lock_guard lock(mutex_);
  // A fresh key is made on each call, but only the first is ever stored; later ones are ignored.
  // Reading it back gives every process on this database the same key.
  prepared("INSERT OR IGNORE INTO shared_keys(name, value) VALUES('witness', ?)")
      .bind(1, random_hex(32))
      .run();
  Statement q = prepared("SELECT value FROM shared_keys WHERE name = 'witness'");
  if (!q.step()) throw std::runtime_error("SQLite: no shared key");
  return q.text(0);
}

std::vector<EventCount> SqliteStore::event_counts() {
  const std::lock_guard lock(mutex_);
  Statement q = prepared("SELECT day, event, count FROM events ORDER BY day, event");
  std::vector<EventCount> out;
  while (q.step())
    out.push_back(EventCount{q.text(0), q.text(1), q.integer(2)});
  return out;
}

std::vector<BoardSize> SqliteStore::board_sizes() {
  const std::lock_guard lock(mutex_);
  // HAVING leaves out boards whose counts have all fallen to 0.
  Statement q = prepared(
      "SELECT board, sum(players) FROM score_counts GROUP BY board HAVING sum(players) > 0 "
      "ORDER BY board");
  std::vector<BoardSize> out;
  while (q.step())
    out.push_back(BoardSize{q.text(0), q.integer(1)});
  return out;
}

// scores[i] belongs to players[i], so scores must be at least as long as players.
void SqliteStore::add_scores_in_bulk(const std::string& board,
                                     const std::vector<PlayerRecord>& players,
                                     const std::vector<std::int64_t>& scores) {
  const std::lock_guard lock(mutex_);
  // One transaction for the whole batch, so the disk is synced once at the commit and not for
  // every row.
  prepared("BEGIN IMMEDIATE").run();
  for (std::size_t i = 0; i < players.size(); ++i) {
    prepared("INSERT OR REPLACE INTO players(id, token_hash, name) VALUES(?, ?, ?)")
        .bind(1, players[i].id)
        .bind(2, players[i].token_hash)
        .bind(3, players[i].name)
        .run();
    // The same path as a played score, so a lower one leaves the best as it is and the counts stay
    // in step.
    raise_best(board, players[i].id, scores[i]);
  }
  prepared("COMMIT").run();
}

}  // namespace zintra::board
