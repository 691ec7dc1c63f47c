#include "board/redis_store.h"

#include "board/secrets.h"

#include <hiredis/hiredis.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <tuple>

namespace zintra::board {
namespace {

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
const std::string boards_key = prefix + "boards";
const std::string events_key = prefix + "events";

// Each board's best only ever rises (ZADD GT), and the run is spent in the same step.
constexpr const char* record_script = R"(
if redis.call('HGET', KEYS[1], 'spent') ~= '0' then return 0 end
redis.call('HSET', KEYS[1], 'spent', '1')
for i = 2, #KEYS - 1 do
  redis.call('ZADD', KEYS[i], 'GT', ARGV[2], ARGV[1])
  redis.call('SADD', KEYS[#KEYS], ARGV[i + 1])
end
return 1)";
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

// ZCOUNT's bound for "higher than score".
std::string above(std::int64_t score) {
  std::string out(1, '(');
  out.append(std::to_string(score));
  return out;
}

std::int64_t to_number(const std::string& text) {
  return text.empty() ? 0 : std::stoll(text);
}

}  // namespace

// One reply, freed with it.
class RedisStore::Reply {
 public:
  explicit Reply(redisReply* r) : reply_(r, freeReplyObject) {}
  [[nodiscard]] bool is_nil() const { return reply_->type == REDIS_REPLY_NIL; }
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
      out.emplace_back(e->str != nullptr ? std::string(e->str, e->len) : std::string());
    }
    return out;
  }

 private:
  std::unique_ptr<redisReply, void (*)(void*)> reply_;
};

RedisStore::RedisStore(std::string host, int port, int connections)
    : host_(std::move(host)), port_(port), most_(connections) {
  give_back(connect(), true);
  ++open_;
}

RedisStore::~RedisStore() {
  for (redisContext* c : idle_)
    redisFree(c);
}

redisContext* RedisStore::connect() const {
  const timeval timeout{5, 0};
  redisContext* c = redisConnectWithTimeout(host_.c_str(), port_, timeout);
  if (c == nullptr || c->err != 0) {
    const std::string why = c != nullptr ? c->errstr : "out of memory";
    if (c != nullptr) redisFree(c);
    throw std::runtime_error("cannot reach Redis at " + host_ + ":" + std::to_string(port_) + ": " +
                             why);
  }
  redisSetTimeout(c, timeout);
  return c;
}

redisContext* RedisStore::take() {
  std::unique_lock lock(mutex_);
  freed_.wait(lock, [this] { return !idle_.empty() || open_ < most_; });
  if (!idle_.empty()) {
    redisContext* c = idle_.back();
    idle_.pop_back();
    return c;
  }
  ++open_;
  lock.unlock();
  try {
    return connect();
  } catch (...) {
    give_back(nullptr, false);
    throw;
  }
}

// A connection that failed is dropped; the next take opens a fresh one.
void RedisStore::give_back(redisContext* context, bool healthy) {
  {
    const std::lock_guard lock(mutex_);
    if (healthy && context != nullptr) {
      idle_.push_back(context);
    } else {
      if (context != nullptr) redisFree(context);
      --open_;
    }
  }
  freed_.notify_one();
}

std::vector<RedisStore::Reply> RedisStore::pipeline(
    const std::vector<std::vector<std::string>>& commands) {
  redisContext* c = take();
  for (const std::vector<std::string>& arguments : commands) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const std::string& a : arguments) {
      argv.push_back(a.data());
      lengths.push_back(a.size());
    }
    redisAppendCommandArgv(c, static_cast<int>(argv.size()), argv.data(), lengths.data());
  }
  std::vector<Reply> out;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    void* raw = nullptr;
    if (redisGetReply(c, &raw) != REDIS_OK || raw == nullptr) {
      const std::string why = c->errstr;
      give_back(c, false);
      throw std::runtime_error("Redis: " + why);
    }
    auto* reply = static_cast<redisReply*>(raw);
    if (reply->type == REDIS_REPLY_ERROR) {
      const std::string why(reply->str, reply->len);
      freeReplyObject(reply);
      give_back(c, true);
      throw std::runtime_error("Redis: " + why);
    }
    out.emplace_back(reply);
  }
  give_back(c, true);
  return out;
}

RedisStore::Reply RedisStore::command(const std::vector<std::string>& arguments) {
  return std::move(pipeline({arguments}).front());
}

void RedisStore::add_player(const PlayerRecord& player) {
  (void)pipeline({{"MULTI"},
                  {"HSET", player_key(player.id), "name", player.name, "token", player.token_hash},
                  {"SET", token_key(player.token_hash), player.id},
                  {"EXEC"}});
}

std::optional<PlayerRecord> RedisStore::player_by_token(const std::string& token_hash) {
  const Reply id = command({"GET", token_key(token_hash)});
  if (id.is_nil()) return std::nullopt;
  const Reply name = command({"HGET", player_key(id.text()), "name"});
  if (name.is_nil()) return std::nullopt;
  return PlayerRecord{id.text(), token_hash, name.text()};
}

void RedisStore::rename_player(const std::string& id, const std::string& name) {
  (void)command({"HSET", player_key(id), "name", name});
}

void RedisStore::add_run(const RunRecord& run) {
  (void)command({"HSET", run_key(run.id), "player", run.player_id, "started",
                 std::to_string(run.started_ms), "spent", "0"});
}

std::optional<RunRecord> RedisStore::run(const std::string& id) {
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
  return command({"EVAL", finish_script, "1", run_key(id), std::to_string(finished_ms), sha256,
                  std::to_string(points)})
             .integer() == 1;
}

bool RedisStore::spend_run(const std::string& id) {
  return command({"EVAL", spend_script, "1", run_key(id)}).integer() == 1;
}

bool RedisStore::record_score(const std::string& run_id, const std::string& player_id,
                              std::int64_t score, const std::vector<std::string>& boards) {
  std::vector<std::string> arguments{"EVAL", record_script, std::to_string(boards.size() + 2),
                                     run_key(run_id)};
  for (const std::string& b : boards)
    arguments.push_back(board_key(b));
  arguments.push_back(boards_key);
  arguments.push_back(player_id);
  arguments.push_back(std::to_string(score));
  for (const std::string& b : boards)
    arguments.push_back(b);
  return command(arguments).integer() == 1;
}

std::optional<Standing> RedisStore::standing(const std::string& board,
                                             const std::string& player_id) {
  const Reply score = command({"ZSCORE", board_key(board), player_id});
  if (score.is_nil()) return std::nullopt;
  const std::int64_t s = to_number(score.text());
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
    out.push_back(BoardEntry{0, members[i], {}, to_number(members[i + 1])});
    names.push_back({"HGET", player_key(members[i]), "name"});
  }
  if (out.empty()) return out;
  std::vector<Reply> found = pipeline(names);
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

std::vector<BoardEntry> RedisStore::top(const std::string& board, int count) {
  return ranked(board, 0, count - 1);
}

std::vector<BoardEntry> RedisStore::around(const std::string& board, const std::string& player_id,
                                           int each) {
  const Reply at = command({"ZREVRANK", board_key(board), player_id});
  if (at.is_nil()) return {};
  const std::int64_t position = at.integer();
  return ranked(board, std::max<std::int64_t>(0, position - each), position + each);
}

std::int64_t RedisStore::board_size(const std::string& board) {
  return command({"ZCARD", board_key(board)}).integer();
}

void RedisStore::count_event(const std::string& day, const std::string& event) {
  (void)command({"HINCRBY", events_key, day + " " + event, "1"});
}

void RedisStore::probe() {
  (void)command({"SET", prefix + "probe", "1", "PX", "60000"});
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
      commands.push_back({"ZADD", board_key(board), std::to_string(scores[i]), players[i].id});
    }
    (void)pipeline(commands);
  }
  (void)command({"SADD", boards_key, board});
}

}  // namespace zintra::board
