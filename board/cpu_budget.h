// Verification CPU time by key (a player, an address): each has so many seconds a minute, spent
// by the replays it asked for and coming back at a steady rate. A replay is charged once its
// cost is known, so an overdrawn key waits until its balance is positive again.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace zintra::board {

class CpuBudget {
 public:
  CpuBudget(double seconds_per_minute, std::size_t most_keys = 100'000);

  // Nothing while the key may ask for a replay; else the whole seconds to wait.
  [[nodiscard]] std::optional<std::int64_t> wait(const std::string& key);
  void charge(const std::string& key, double seconds);
  // The seconds spent lately: the budget less what is left of it.
  [[nodiscard]] double spent(const std::string& key);

 private:
  using Clock = std::chrono::steady_clock;
  struct Balance {
    double seconds = 0;
    Clock::time_point at;
  };
  Balance& balance(const std::string& key, Clock::time_point now);

  double capacity_;
  double per_second_;
  std::size_t most_keys_;
  std::mutex mutex_;
  std::unordered_map<std::string, Balance> balances_;
};

}  // namespace zintra::board
