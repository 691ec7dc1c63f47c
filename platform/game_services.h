// Leaderboard services (Google Play Games, Game Center). Every call returns at once.
#pragma once

#include <cstdint>
#include <string_view>

namespace zintra {

class GameServices {
 public:
  virtual ~GameServices() = default;

  // Asked up to once a frame; must answer without blocking.
  [[nodiscard]] virtual bool signed_in() = 0;
  // Starts the platform's sign-in flow; the outcome shows only in later signed_in() answers.
  virtual void sign_in() = 0;
  virtual void post_score(std::string_view leaderboard, std::int64_t score) = 0;
  virtual void show_leaderboards() = 0;
};

}  // namespace zintra
