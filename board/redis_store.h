// The shared store for many board servers: Redis, with each board a sorted set so a rank costs
// O(log N). Every key carries the hash tag {zb}, so the layout works unchanged on a Redis
// Cluster (and the few multi-key scripts stay in one slot). It follows the primary the Sentinels
// name, and a write a player relies on is answered only once a replica holds it (WAIT).
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/board_store.h"
#include "board/redis_primary.h"

struct redisContext;
struct redisReply;

namespace zintra::board {

struct RedisOptions {
  int connections = 64;
  // Sign-ins, run starts, finish notices and accepted scores wait until this many replicas hold
  // them, up to `wait`; a write none confirms fails (and an accepted score is taken back).
  int replicas = 0;
  std::chrono::milliseconds wait{1000};
};

class RedisStore final : public BoardStore, public TokenBuckets {
 public:
  // Throws when a fixed primary cannot be reached.
  explicit RedisStore(RedisPrimary primary, RedisOptions options = {});
  RedisStore(std::string host, int port, int connections = 64);
  ~RedisStore() override;
  RedisStore(const RedisStore&) = delete;
  RedisStore& operator=(const RedisStore&) = delete;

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
  [[nodiscard]] BoardView view(const std::string& board, int count, const std::string& player_id,
                               int each) override;
  void keep_recording(const std::string& run_id, const std::string& bytes) override;
  [[nodiscard]] std::optional<std::string> recording(const std::string& run_id) override;
  [[nodiscard]] std::vector<std::string> kept_recordings() override;
  void drop_recording(const std::string& run_id) override;
  void delete_player(const std::string& player_id) override;
  void count_event(const std::string& day, const std::string& event) override;
  void probe() override;
  [[nodiscard]] std::string shared_key() override;
  [[nodiscard]] std::vector<EventCount> event_counts() override;
  [[nodiscard]] std::vector<BoardSize> board_sizes() override;
  [[nodiscard]] TokenBuckets* shared_buckets() override { return this; }
  [[nodiscard]] BucketAnswer take_tokens(const std::string& key, double capacity, double per_second,
                                         double cost, double need) override;

  // Many players at once, pipelined, for benchmarks.
  void add_scores_in_bulk(const std::string& board, const std::vector<PlayerRecord>& players,
                          const std::vector<std::int64_t>& scores);

 private:
  using Clock = std::chrono::steady_clock;
  using Commands = std::vector<std::vector<std::string>>;
  // A pooled connection, and which primary it was opened to.
  struct Connection {
    redisContext* context = nullptr;
    std::uint64_t generation = 0;
  };
  class Reply;
  Reply command(const std::vector<std::string>& arguments);
  std::vector<Reply> pipeline(const Commands& commands);
  struct Written;
  // The commands, then WAIT on the same connection: were they confirmed by enough replicas?
  Written write_and_wait(Commands commands);
  // The same, throwing when they were not.
  std::vector<Reply> replicated(Commands commands);
  Connection take();
  void give_back(Connection connection, bool healthy);
  // A connection to the primary, waiting at most `timeout` for each reply.
  Connection connect(std::chrono::milliseconds timeout);
  [[nodiscard]] RedisEndpoint current_primary(std::uint64_t& generation);
  void forget_primary(std::uint64_t generation);
  std::vector<BoardEntry> ranked(const std::string& board, std::int64_t first, std::int64_t last);
  void note_best_runs(std::vector<BoardEntry>& entries, const std::vector<Reply>& replies);
  void note_starts(std::vector<BoardEntry>& entries);

  RedisPrimary primary_;
  RedisOptions options_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<Connection> idle_;
  int open_ = 0;
  // Bumped whenever the primary is in doubt: connections of an older one are closed.
  std::uint64_t generation_ = 1;
  std::optional<RedisEndpoint> known_primary_;
  // After a failure to reach a primary, requests fail at once for a moment instead of each
  // waiting out a connect timeout.
  Clock::time_point unreachable_until_{};
  // When the runs named on boards started, as they never change.
  static constexpr std::size_t most_known_starts = 20'000;
  std::mutex starts_mutex_;
  std::unordered_map<std::string, std::int64_t> run_starts_;
};

}  // namespace zintra::board
