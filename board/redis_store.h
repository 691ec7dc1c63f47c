// The shared store for many board servers: Redis, with each board a sorted set so a rank costs
// O(log N). Every key carries the hash tag {zb}, so the layout works unchanged on a Redis
// Cluster (and the few multi-key scripts stay in one slot).
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "board/board_store.h"

struct redisContext;
struct redisReply;

namespace zintra::board {

class RedisStore final : public BoardStore {
 public:
  // Throws when the server cannot be reached.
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
  void count_event(const std::string& day, const std::string& event) override;
  void probe() override;
  [[nodiscard]] std::string shared_key() override;
  [[nodiscard]] std::vector<EventCount> event_counts() override;
  [[nodiscard]] std::vector<BoardSize> board_sizes() override;

  // Many players at once, pipelined, for benchmarks.
  void add_scores_in_bulk(const std::string& board, const std::vector<PlayerRecord>& players,
                          const std::vector<std::int64_t>& scores);

 private:
  class Connection;
  class Reply;
  Reply command(const std::vector<std::string>& arguments);
  std::vector<Reply> pipeline(const std::vector<std::vector<std::string>>& commands);
  redisContext* take();
  void give_back(redisContext* context, bool healthy);
  redisContext* connect() const;
  std::vector<BoardEntry> ranked(const std::string& board, std::int64_t first, std::int64_t last);

  std::string host_;
  int port_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<redisContext*> idle_;
  int open_ = 0;
  int most_ = 0;
};

}  // namespace zintra::board
