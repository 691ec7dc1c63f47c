#include "board/redis_store.h"

#include "board/secrets.h"

#include <hiredis/hiredis.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <tuple>

namespace zintra::board {
namespace {

// In a Redis cluster the part in braces alone picks the slot, so these keys share one. Scripts and
// transactions that touch several keys need that.
const std::string prefix = "{zb}:";

std::string player_key(const std::string& id) {
  return prefix + "player:" + id;
}
std::string token_key(const std::string& hash) {
  return prefix + "token:" + hash;
}
std::string run_key(const std::string& id) {
  return prefix + "run:" + id;
}
std::string board_key(const std::string& board) {
  return prefix + "board:" + board;
}
// Which run set each player's best on a board: player id to run id.
std::string best_key(const std::string& board) {
  return prefix + "best:" + board;
}
std::string recording_key(const std::string& run_id) {
  return prefix + "recording:" + run_id;
}
// A player's runs, so that everything of theirs can be found to delete.
std::string player_runs_key(const std::string& id) {
  return prefix + "player-runs:" + id;
}
const std::string recordings_key = prefix + "recordings";
const std::string boards_key = prefix + "boards";
// Every player's name by id, beside each player's own key, so a board window's names are one
// lookup. Players made before it have their name only in their own key.
const std::string names_key = prefix + "names";
const std::string events_key = prefix + "events";

// Each board's best only ever rises (ZADD GT), and the run is spent in the same step; a best
// it raised notes the run. KEYS: the run, the n boards, the set of boards, the n boards' best
// runs; ARGV: the player, the score, the n board names, the run id.
constexpr const char* record_script = R"(
if redis.call('HGET', KEYS[1], 'spent') ~= '0' then return 0 end
redis.call('HSET', KEYS[1], 'spent', '1')
local n = (#KEYS - 2) / 2
for i = 1, n do
  if redis.call('ZADD', KEYS[1 + i], 'GT', 'CH', ARGV[2], ARGV[1]) == 1 then
    redis.call('HSET', KEYS[n + 2 + i], ARGV[1], ARGV[n + 3])
  end
  redis.call('SADD', KEYS[n + 2], ARGV[2 + i])
end
return 1)";
// Takes back a score's spend that no replica confirmed, so the page may send the run again.
constexpr const char* unspend_script = R"(
if redis.call('HGET', KEYS[1], 'spent') == '1' then redis.call('HSET', KEYS[1], 'spent', '0') end
return 1)";

// Everything of one player. KEYS: the player, the player's runs, the set of boards, the set of
// kept recordings, the names; ARGV: the player id, the key prefix.
constexpr const char* delete_player_script = R"(
local token = redis.call('HGET', KEYS[1], 'token')
if token then redis.call('DEL', ARGV[2] .. 'token:' .. token) end
for _, run in ipairs(redis.call('SMEMBERS', KEYS[2])) do
  redis.call('DEL', ARGV[2] .. 'run:' .. run, ARGV[2] .. 'recording:' .. run)
  redis.call('SREM', KEYS[4], run)
end
for _, board in ipairs(redis.call('SMEMBERS', KEYS[3])) do
  redis.call('ZREM', ARGV[2] .. 'board:' .. board, ARGV[1])
  -- A best's run may outlive the run's own key: its recording goes by the best.
  local best = redis.call('HGET', ARGV[2] .. 'best:' .. board, ARGV[1])
  if best then
    redis.call('DEL', ARGV[2] .. 'recording:' .. best)
    redis.call('SREM', KEYS[4], best)
    redis.call('HDEL', ARGV[2] .. 'best:' .. board, ARGV[1])
  end
end
redis.call('DEL', KEYS[1], KEYS[2])
redis.call('HDEL', KEYS[5], ARGV[1])
return 1)";
// A board as one read shows it, in one step. KEYS: the board, its best runs, the names; ARGV: the
// top's length, the player ('' for none), the entries either side of them, the key prefix. Answers,
// flat and as text: the board's size; the top; for a player on it, their rank, their score and
// the entries around them. A list is its length, its first position, its first entry's rank,
// then four values an entry: player, score, name, best run.
constexpr const char* view_script = R"(
local function window(out, first, last)
  local flat = redis.call('ZREVRANGE', KEYS[1], first, last, 'WITHSCORES')
  local rank = first + 1
  if first > 0 and #flat > 0 then
    rank = redis.call('ZCOUNT', KEYS[1], '(' .. flat[2], '+inf') + 1
  end
  out[#out + 1] = tostring(#flat / 2)
  out[#out + 1] = tostring(first)
  out[#out + 1] = tostring(rank)
  if #flat == 0 then return end
  local ids = {}
  for i = 1, #flat, 2 do ids[#ids + 1] = flat[i] end
  local runs = redis.call('HMGET', KEYS[2], unpack(ids))
  local names = redis.call('HMGET', KEYS[3], unpack(ids))
  for i, id in ipairs(ids) do
    out[#out + 1] = id
    out[#out + 1] = flat[2 * i]
    out[#out + 1] = names[i] or redis.call('HGET', ARGV[4] .. 'player:' .. id, 'name') or ''
    out[#out + 1] = runs[i] or ''
  end
end
local out = {tostring(redis.call('ZCARD', KEYS[1]))}
window(out, 0, tonumber(ARGV[1]) - 1)
if ARGV[2] ~= '' then
  local at = redis.call('ZREVRANK', KEYS[1], ARGV[2])
  if at then
    local score = redis.call('ZSCORE', KEYS[1], ARGV[2])
    out[#out + 1] = tostring(redis.call('ZCOUNT', KEYS[1], '(' .. score, '+inf') + 1)
    out[#out + 1] = score
    local each = tonumber(ARGV[3])
    window(out, math.max(0, at - each), at + each)
  end
end
return out)";
constexpr const char* spend_script = R"(
if redis.call('HGET', KEYS[1], 'spent') ~= '0' then return 0 end
redis.call('HSET', KEYS[1], 'spent', '1')
return 1)";
constexpr const char* finish_script = R"(
if redis.call('EXISTS', KEYS[1]) == 0 or redis.call('HEXISTS', KEYS[1], 'finished') == 1 then
  return 0
end
redis.call('HSET', KEYS[1], 'finished', ARGV[1], 'sha256', ARGV[2], 'points', ARGV[3])
return 1)";

// A token bucket, on the primary's own clock so every server counts alike. It expires once full
// again, so idle keys cost nothing.
constexpr const char* bucket_script = R"(
local t = redis.call('TIME')
local now = tonumber(t[1]) + tonumber(t[2]) / 1000000
local capacity, rate = tonumber(ARGV[1]), tonumber(ARGV[2])
local cost, need = tonumber(ARGV[3]), tonumber(ARGV[4])
local b = redis.call('HMGET', KEYS[1], 'tokens', 'at')
local tokens = tonumber(b[1]) or capacity
local at = tonumber(b[2]) or now
tokens = math.min(capacity, tokens + math.max(0, now - at) * rate)
local wait = 0
if tokens >= need then
  tokens = tokens - cost
else
  wait = math.max(1, math.ceil((need - tokens) / rate))
end
redis.call('HSET', KEYS[1], 'tokens', tostring(tokens), 'at', tostring(now))
redis.call('PEXPIRE', KEYS[1], math.ceil((capacity - tokens) / rate * 1000) + 1000)
return {tostring(wait), tostring(tokens)})";

// Errors that say this is not (or no longer) a primary that may take writes: ask again.
bool means_another_primary(const std::string& error) {
  for (const char* code : {"READONLY", "NOREPLICAS", "MASTERDOWN", "LOADING"}) {
    if (error.rfind(code, 0) == 0) return true;
  }
  return false;
}

std::runtime_error unconfirmed(std::chrono::milliseconds wait) {
  return std::runtime_error("Redis: no replica confirmed the write within " +
                            std::to_string(wait.count()) + " ms");
}

constexpr std::chrono::milliseconds connect_timeout{1000};

timeval timeval_of(std::chrono::milliseconds t) {
  return timeval{static_cast<time_t>(t.count() / 1000),
                 static_cast<suseconds_t>(t.count() % 1000 * 1000)};
}
// Beyond WAIT's own bound, for the reply to come back.
constexpr std::chrono::milliseconds reply_margin{2000};
constexpr std::chrono::milliseconds unreachable_pause{500};
// A health check's: the balancer's own check gives up after a second.
constexpr std::chrono::milliseconds probe_timeout{500};

// A run's recording may come up to 30 days after its finish; after that the run only holds
// memory, which is what Redis runs out of.
constexpr std::chrono::milliseconds run_kept = std::chrono::hours(24 * 40);

// ZCOUNT's bound for "higher than score".
std::string above(std::int64_t score) {
  // A leading parenthesis makes the bound exclusive: "(700" counts 701 but not 700, so equal
  // scores do not push each other down.
  std::string out(1, '(');
  out.append(std::to_string(score));
  return out;
}

std::int64_t to_number(const std::string& text) {
  // Empty text counts as 0; other text that does not start with a number makes stoll throw.
  return text.empty() ? 0 : std::stoll(text);
}

// One list of a board view, `next` giving its values in turn; ranks as ranked() gives them.
template <class Next>
std::vector<BoardEntry> view_window(Next& next) {
  const auto length = static_cast<std::size_t>(to_number(next()));
  const std::int64_t first = to_number(next());
  const std::int64_t first_rank = to_number(next());
  std::vector<BoardEntry> out;
  for (std::size_t i = 0; i < length; ++i) {
    BoardEntry& e = out.emplace_back();
    e.player_id = next();
    e.score = to_number(next());
    e.name = next();
    e.run_id = next();
    if (i == 0) {
      e.rank = first_rank;
    } else if (e.score == out[i - 1].score) {
      e.rank = out[i - 1].rank;
    } else {
      e.rank = first + static_cast<std::int64_t>(i) + 1;
    }
  }
  return out;
}

}  // namespace

// One reply, freed with it.
class RedisStore::Reply {
 public:
  // Takes ownership of the reply, so the caller must not free it.
  explicit Reply(redisReply* r) : reply_(r, freeReplyObject) {}
  [[nodiscard]] bool is_nil() const { return reply_->type == REDIS_REPLY_NIL; }
  // Also reads numbers that Redis sends as text. A nil reply has no text and gives 0, so callers
  // that must tell the two apart ask is_nil() first.
  [[nodiscard]] std::int64_t integer() const {
    if (reply_->type == REDIS_REPLY_INTEGER) return reply_->integer;
    return to_number(text());
  }
  [[nodiscard]] std::string text() const {
    if (reply_->type != REDIS_REPLY_STRING && reply_->type != REDIS_REPLY_STATUS) return {};
    return std::string(reply_->str, reply_->len);
  }
  [[nodiscard]] std::vector<std::string> texts() const {
    std::vector<std::string> out;
    if (reply_->type != REDIS_REPLY_ARRAY) return out;
    for (std::size_t i = 0; i < reply_->elements; ++i) {
      const redisReply* e = reply_->element[i];
      // An element without text still takes its place as an empty string, which keeps field and
      // value pairs aligned for the callers that step by two.
      out.emplace_back(e->str != nullptr ? std::string(e->str, e->len) : std::string());
    }
    return out;
  }

 private:
  std::unique_ptr<redisReply, void (*)(void*)> reply_;
};

struct RedisStore::Written {
  std::vector<Reply> replies;
  bool confirmed = false;
};

RedisStore::RedisStore(RedisPrimary primary, RedisOptions options)
    : primary_(std::move(primary)), options_(options) {
  try {
    give_back(take(), true);
  } catch (const std::exception&) {
    // Behind Sentinels a primary may come later (mid-failover): the server starts unready.
    if (!primary_.follows_sentinels()) throw;
  }
}

RedisStore::RedisStore(std::string host, int port, int connections)
    : RedisStore(RedisPrimary(RedisEndpoint{std::move(host), port}),
                 RedisOptions{connections, 0, std::chrono::milliseconds(1000)}) {}

RedisStore::~RedisStore() {
  for (const Connection& c : idle_)
    redisFree(c.context);
}

RedisEndpoint RedisStore::current_primary(std::uint64_t& generation) {
  {
    const std::lock_guard lock(mutex_);
    if (Clock::now() < unreachable_until_) {
      throw std::runtime_error("Redis: no primary at " + primary_.description() + " just now");
    }
    generation = generation_;
    if (known_primary_) return *known_primary_;
  }
  const std::optional<RedisEndpoint> found = primary_.find();
  const std::lock_guard lock(mutex_);
  if (!found) {
    unreachable_until_ = Clock::now() + unreachable_pause;
    throw std::runtime_error("Redis: no Sentinel names a primary: " + primary_.description());
  }
  if (generation == generation_) known_primary_ = found;
  return *found;
}

void RedisStore::forget_primary(std::uint64_t generation) {
  std::vector<Connection> stale;
  {
    const std::lock_guard lock(mutex_);
    if (generation != generation_) return;  // someone has already
    ++generation_;
    known_primary_.reset();
    stale.swap(idle_);
    open_ -= static_cast<int>(stale.size());
  }
  for (const Connection& c : stale)
    redisFree(c.context);
  freed_.notify_all();
}

RedisStore::Connection RedisStore::connect(std::chrono::milliseconds timeout) {
  std::uint64_t generation = 0;
  const RedisEndpoint at = current_primary(generation);
  redisContext* c = redisConnectWithTimeout(at.host.c_str(), at.port,
                                            timeval_of(std::min(timeout, connect_timeout)));
  const auto fail = [&](const std::string& why) {
    if (c != nullptr) redisFree(c);
    forget_primary(generation);
    {
      const std::lock_guard lock(mutex_);
      unreachable_until_ = Clock::now() + unreachable_pause;
    }
    throw std::runtime_error("Redis: cannot use the primary at " + at.text() + ": " + why);
  };
  if (c == nullptr || c->err != 0) fail(c != nullptr ? c->errstr : "out of memory");
  redisSetTimeout(c, timeval_of(timeout));
  // A Sentinel's answer may be stale by the time it arrives: only a primary will do.
  if (primary_.follows_sentinels()) {
    const std::unique_ptr<redisReply, void (*)(void*)> role(
        static_cast<redisReply*>(redisCommand(c, "ROLE")), freeReplyObject);
    if (role == nullptr || role->type != REDIS_REPLY_ARRAY || role->elements == 0 ||
        role->element[0]->type != REDIS_REPLY_STRING ||
        std::string(role->element[0]->str) != "master") {
      fail("it is not a primary");
    }
  }
  return Connection{c, generation};
}

RedisStore::Connection RedisStore::take() {
  std::unique_lock lock(mutex_);
  freed_.wait(lock, [this] { return !idle_.empty() || open_ < options_.connections; });
  if (!idle_.empty()) {
    const Connection c = idle_.back();
    idle_.pop_back();
    return c;
  }
  ++open_;
  lock.unlock();
  try {
    return connect(options_.wait + reply_margin);
  } catch (...) {
    give_back(Connection{}, false);
    throw;
  }
}

// A connection that failed, or that belongs to a primary since doubted, is dropped; the next
// take opens a fresh one.
void RedisStore::give_back(Connection connection, bool healthy) {
  {
    const std::lock_guard lock(mutex_);
    if (healthy && connection.context != nullptr && connection.generation == generation_) {
      idle_.push_back(connection);
      connection.context = nullptr;
    } else {
      --open_;
    }
  }
  if (connection.context != nullptr) redisFree(connection.context);
  freed_.notify_one();
}

// Every reply is read, even after an error, so the connection goes back with nothing pending.
std::vector<RedisStore::Reply> RedisStore::pipeline(const Commands& commands) {
  const Connection c = take();
  for (const std::vector<std::string>& arguments : commands) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const std::string& a : arguments) {
      argv.push_back(a.data());
      lengths.push_back(a.size());
    }
    redisAppendCommandArgv(c.context, static_cast<int>(argv.size()), argv.data(), lengths.data());
  }
  std::vector<Reply> out;
  std::string error;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    void* raw = nullptr;
    if (redisGetReply(c.context, &raw) != REDIS_OK || raw == nullptr) {
      const std::string why = c.context->errstr;
      give_back(c, false);
      forget_primary(c.generation);
      throw std::runtime_error("Redis: " + why);
    }
    auto* reply = static_cast<redisReply*>(raw);
    if (reply->type == REDIS_REPLY_ERROR && error.empty()) error.assign(reply->str, reply->len);
    out.emplace_back(reply);
  }
  if (!error.empty()) {
    const bool primary_in_doubt = means_another_primary(error);
    give_back(c, !primary_in_doubt);
    if (primary_in_doubt) forget_primary(c.generation);
    throw std::runtime_error("Redis: " + error);
  }
  give_back(c, true);
  return out;
}

RedisStore::Reply RedisStore::command(const std::vector<std::string>& arguments) {
  // One command yields one reply or an exception, so front() exists.
  return std::move(pipeline({arguments}).front());
}

RedisStore::Written RedisStore::write_and_wait(Commands commands) {
  if (options_.replicas <= 0) return Written{pipeline(commands), true};
  commands.push_back(
      {"WAIT", std::to_string(options_.replicas), std::to_string(options_.wait.count())});
  std::vector<Reply> replies = pipeline(commands);
  const bool confirmed = replies.back().integer() >= options_.replicas;
  return Written{std::move(replies), confirmed};
}

std::vector<RedisStore::Reply> RedisStore::replicated(Commands commands) {
  Written w = write_and_wait(std::move(commands));
  if (!w.confirmed) throw unconfirmed(options_.wait);
  return std::move(w.replies);
}

BucketAnswer RedisStore::take_tokens(const std::string& key, double capacity, double per_second,
                                     double cost, double need) {
  const auto number = [](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return std::string(text);
  };
  const std::vector<std::string> answer =
      command({"EVAL", bucket_script, "1", prefix + "limit:" + key, number(capacity),
               number(per_second), number(cost), number(need)})
          .texts();
  if (answer.size() != 2) throw std::runtime_error("Redis: a bucket answered no pair");
  return BucketAnswer{std::stoll(answer[0]), std::stod(answer[1])};
}

void RedisStore::add_player(const PlayerRecord& player) {
  (void)replicated(
      {{"MULTI"},
       {"HSET", player_key(player.id), "name", player.name, "token", player.token_hash},
       {"HSET", names_key, player.id, player.name},
       {"SET", token_key(player.token_hash), player.id},
       {"EXEC"}});
}

// Goes from token hash to player id and then to the name; a miss at either step means no player.
std::optional<PlayerRecord> RedisStore::player_by_token(const std::string& token_hash) {
  const Reply id = command({"GET", token_key(token_hash)});
  if (id.is_nil()) return std::nullopt;
  const Reply name = command({"HGET", player_key(id.text()), "name"});
  if (name.is_nil()) return std::nullopt;
  return PlayerRecord{id.text(), token_hash, name.text()};
}

void RedisStore::rename_player(const std::string& id, const std::string& name) {
  (void)pipeline(
      {{"MULTI"}, {"HSET", player_key(id), "name", name}, {"HSET", names_key, id, name}, {"EXEC"}});
}

void RedisStore::add_run(const RunRecord& run) {
  (void)replicated({{"HSET", run_key(run.id), "player", run.player_id, "started",
                     std::to_string(run.started_ms), "spent", "0"},
                    {"PEXPIRE", run_key(run.id), std::to_string(run_kept.count())},
                    {"SADD", player_runs_key(run.player_id), run.id},
                    {"PEXPIRE", player_runs_key(run.player_id), std::to_string(run_kept.count())}});
}

std::optional<RunRecord> RedisStore::run(const std::string& id) {
  // HGETALL answers a missing key with an empty array, and otherwise alternates names and values
  // in no fixed order, so fields are matched by name.
  const std::vector<std::string> fields = command({"HGETALL", run_key(id)}).texts();
  if (fields.empty()) return std::nullopt;
  RunRecord r;
  r.id = id;
  for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
    const std::string& name = fields[i];
    const std::string& value = fields[i + 1];
    if (name == "player") r.player_id = value;
    if (name == "started") r.started_ms = to_number(value);
    if (name == "finished") r.finished_ms = to_number(value);
    if (name == "sha256") r.finish_sha256 = value;
    if (name == "points") r.finish_points = static_cast<int>(to_number(value));
    if (name == "spent") r.spent = value != "0";
  }
  return r;
}

bool RedisStore::finish_run(const std::string& id, std::int64_t finished_ms,
                            const std::string& sha256, int points) {
  return replicated({{"EVAL", finish_script, "1", run_key(id), std::to_string(finished_ms), sha256,
                      std::to_string(points)}})
             .front()
             .integer() == 1;
}

bool RedisStore::spend_run(const std::string& id) {
  return command({"EVAL", spend_script, "1", run_key(id)}).integer() == 1;
}

bool RedisStore::record_score(const std::string& run_id, const std::string& player_id,
                              std::int64_t score, const std::vector<std::string>& boards) {
  std::vector<std::string> arguments{"EVAL", record_script, std::to_string(2 * boards.size() + 2),
                                     run_key(run_id)};
  for (const std::string& b : boards)
    arguments.push_back(board_key(b));
  arguments.push_back(boards_key);
  for (const std::string& b : boards)
    arguments.push_back(best_key(b));
  arguments.push_back(player_id);
  arguments.push_back(std::to_string(score));
  for (const std::string& b : boards)
    arguments.push_back(b);
  arguments.push_back(run_id);
  const Written w = write_and_wait({arguments});
  const bool spent_now = w.replies.front().integer() == 1;
  if (!w.confirmed) {
    if (spent_now) {
      try {
        (void)pipeline({{"EVAL", unspend_script, "1", run_key(run_id)}});
      } catch (const std::exception&) {
        // The primary is gone: what it did not pass on is gone with it.
      }
    }
    throw unconfirmed(options_.wait);
  }
  return spent_now;
}

std::optional<Standing> RedisStore::standing(const std::string& board,
                                             const std::string& player_id) {
  const Reply score = command({"ZSCORE", board_key(board), player_id});
  if (score.is_nil()) return std::nullopt;
  const std::int64_t s = to_number(score.text());
  // Ties share a rank: with scores 900, 700 and 700, both players at 700 have one higher score and
  // rank 2.
  const std::int64_t higher = command({"ZCOUNT", board_key(board), above(s), "+inf"}).integer();
  return Standing{1 + higher, s};
}

// Board positions first..last (from 0, highest first), named and ranked.
std::vector<BoardEntry> RedisStore::ranked(const std::string& board, std::int64_t first,
                                           std::int64_t last) {
  const std::vector<std::string> members =
      command({"ZREVRANGE", board_key(board), std::to_string(first), std::to_string(last),
               "WITHSCORES"})
          .texts();
  std::vector<BoardEntry> out;
  std::vector<std::vector<std::string>> names;
  for (std::size_t i = 0; i + 1 < members.size(); i += 2) {
    out.push_back(BoardEntry{0, members[i], {}, to_number(members[i + 1]), {}, 0});
    names.push_back({"HGET", player_key(members[i]), "name"});
  }
  if (out.empty()) return out;
  for (const BoardEntry& e : out)
    names.push_back({"HGET", best_key(board), e.player_id});
  std::vector<Reply> found = pipeline(names);
  note_best_runs(out, found);
  // Positions are known: an entry whose score differs from the one before it has only higher
  // scores above it. Only the first may share its score with entries before the window.
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i].name = found[i].text();
    if (i > 0 && out[i].score == out[i - 1].score) {
      out[i].rank = out[i - 1].rank;
    } else if (i > 0 || first == 0) {
      out[i].rank = first + static_cast<std::int64_t>(i) + 1;
    } else {
      out[i].rank =
          1 + command({"ZCOUNT", board_key(board), above(out[i].score), "+inf"}).integer();
    }
  }
  return out;
}

// Each entry's best run, from the replies after the names, and when that run started.
void RedisStore::note_best_runs(std::vector<BoardEntry>& entries,
                                const std::vector<Reply>& replies) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    entries[i].run_id = replies[entries.size() + i].text();
  note_starts(entries);
}

BoardView RedisStore::view(const std::string& board, int count, const std::string& player_id,
                           int each) {
  const std::vector<std::string> flat =
      command({"EVAL", view_script, "3", board_key(board), best_key(board), names_key,
               std::to_string(count), player_id, std::to_string(each), prefix})
          .texts();
  std::size_t at = 0;
  const auto next = [&flat, &at]() -> const std::string& {
    if (at >= flat.size()) throw std::runtime_error("Redis: a board view came short");
    return flat[at++];
  };
  BoardView v;
  v.players = to_number(next());
  v.top = view_window(next);
  if (at < flat.size()) {
    const std::int64_t rank = to_number(next());
    v.me = Standing{rank, to_number(next())};
    v.around = view_window(next);
  }
  note_starts(v.top);
  note_starts(v.around);
  return v;
}

// When each entry's best run started. A run's start never changes, and the same few runs hold
// the top places for long: each is asked for once, not on every read.
void RedisStore::note_starts(std::vector<BoardEntry>& entries) {
  Commands asks;
  std::vector<BoardEntry*> asked;
  {
    const std::lock_guard lock(starts_mutex_);
    for (BoardEntry& e : entries) {
      if (e.run_id.empty()) continue;
      if (const auto known = run_starts_.find(e.run_id); known != run_starts_.end()) {
        e.played_ms = known->second;
      } else {
        asks.push_back({"HGET", run_key(e.run_id), "started"});
        asked.push_back(&e);
      }
    }
  }
  if (asks.empty()) return;
  const std::vector<Reply> started = pipeline(asks);
  const std::lock_guard lock(starts_mutex_);
  if (run_starts_.size() + asked.size() > most_known_starts) run_starts_.clear();
  for (std::size_t i = 0; i < asked.size(); ++i) {
    asked[i]->played_ms = started[i].integer();
    // A run gone with its player is asked for again, should a board still name it.
    if (!started[i].is_nil()) run_starts_.emplace(asked[i]->run_id, asked[i]->played_ms);
  }
}

std::vector<BoardEntry> RedisStore::top(const std::string& board, int count) {
  // ZREVRANGE includes its last position, hence the minus one. `count` must be at least 1, since
  // -1 means the end of the board to Redis.
  return ranked(board, 0, count - 1);
}

std::vector<BoardEntry> RedisStore::around(const std::string& board, const std::string& player_id,
                                           int each) {
  const Reply at = command({"ZREVRANK", board_key(board), player_id});
  if (at.is_nil()) return {};
  const std::int64_t position = at.integer();
  // Clamped at 0 because Redis counts negative positions from the end. Position 2 with 5 each side
  // reads 0 to 7, and Redis cuts off what lies past the last entry.
  return ranked(board, std::max<std::int64_t>(0, position - each), position + each);
}

std::int64_t RedisStore::board_size(const std::string& board) {
  return command({"ZCARD", board_key(board)}).integer();
}

void RedisStore::keep_recording(const std::string& run_id, const std::string& bytes) {
  (void)replicated({{"SET", recording_key(run_id), bytes}, {"SADD", recordings_key, run_id}});
}

std::optional<std::string> RedisStore::recording(const std::string& run_id) {
  const Reply bytes = command({"GET", recording_key(run_id)});
  if (bytes.is_nil()) return std::nullopt;
  return bytes.text();
}

std::vector<std::string> RedisStore::kept_recordings() {
  std::vector<std::string> ids = command({"SMEMBERS", recordings_key}).texts();
  std::sort(ids.begin(), ids.end());
  return ids;
}

void RedisStore::drop_recording(const std::string& run_id) {
  (void)pipeline(
      {{"MULTI"}, {"DEL", recording_key(run_id)}, {"SREM", recordings_key, run_id}, {"EXEC"}});
}

void RedisStore::delete_player(const std::string& player_id) {
  (void)replicated(
      {{"EVAL", delete_player_script, "5", player_key(player_id), player_runs_key(player_id),
        boards_key, recordings_key, names_key, player_id, prefix}});
}

void RedisStore::count_event(const std::string& day, const std::string& event) {
  (void)command({"HINCRBY", events_key, day + " " + event, "1"});
}

// On a connection of its own with a short timeout: a primary cut off from this server must not
// hold a health check for as long as a write may wait for its replica.
void RedisStore::probe() {
  const Connection c = connect(probe_timeout);
  const std::unique_ptr<redisReply, void (*)(void*)> reply(
      static_cast<redisReply*>(
          redisCommand(c.context, "SET %s 1 PX 60000", (prefix + "probe").c_str())),
      freeReplyObject);
  const std::string why = reply == nullptr                   ? std::string(c.context->errstr)
                          : reply->type == REDIS_REPLY_ERROR ? std::string(reply->str, reply->len)
                                                             : std::string();
  redisFree(c.context);
  if (reply == nullptr || why.size() > 0) {
    if (reply == nullptr || means_another_primary(why)) forget_primary(c.generation);
    // A primary waiting for a replica refuses every server's writes alike: this one still
    // serves reads, and answers writes 503 itself, rather than leave the balancer no server.
    if (why.rfind("NOREPLICAS", 0) == 0) return;
    throw std::runtime_error("Redis: " + why);
  }
}

std::string RedisStore::shared_key() {
  const std::string key = prefix + "witness-key";
  (void)command({"SET", key, random_hex(32), "NX"});
  return command({"GET", key}).text();
}

std::vector<EventCount> RedisStore::event_counts() {
  const std::vector<std::string> fields = command({"HGETALL", events_key}).texts();
  std::vector<EventCount> out;
  for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
    // Splits at the first space, as count_event() joined them; a day has no space, so an event
    // name may contain some.
    const std::size_t space = fields[i].find(' ');
    out.push_back(EventCount{fields[i].substr(0, space), fields[i].substr(space + 1),
                             to_number(fields[i + 1])});
  }
  std::sort(out.begin(), out.end(), [](const EventCount& a, const EventCount& b) {
    return std::tie(a.day, a.event) < std::tie(b.day, b.event);
  });
  return out;
}

std::vector<BoardSize> RedisStore::board_sizes() {
  std::vector<std::string> boards = command({"SMEMBERS", boards_key}).texts();
  // Set members come in no particular order, so sorting keeps the result steady.
  std::sort(boards.begin(), boards.end());
  std::vector<BoardSize> out;
  for (const std::string& b : boards)
    out.push_back(BoardSize{b, board_size(b)});
  return out;
}

void RedisStore::add_scores_in_bulk(const std::string& board,
                                    const std::vector<PlayerRecord>& players,
                                    const std::vector<std::int64_t>& scores) {
  constexpr std::size_t batch = 10'000;
  for (std::size_t start = 0; start < players.size(); start += batch) {
    std::vector<std::vector<std::string>> commands;
    for (std::size_t i = start; i < std::min(players.size(), start + batch); ++i) {
      commands.push_back({"HSET", player_key(players[i].id), "name", players[i].name});
      commands.push_back({"HSET", names_key, players[i].id, players[i].name});
      commands.push_back({"ZADD", board_key(board), std::to_string(scores[i]), players[i].id});
    }
    (void)pipeline(commands);
  }
  (void)command({"SADD", boards_key, board});
}

}  // namespace zintra::board
