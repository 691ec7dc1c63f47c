// The game services and analytics of a platform with a board server. It turns the game's calls
// into the few the board needs: a run's start (the game asks for a seed as each run begins) and
// finish (the first save after that, the run's points), one submission per new best, though the
// game posts its best about once a second, and one "Highscore" per run, though the game sends it
// on every frame of the game-over screen: the board counts runs, not frames.
#pragma once

#include <cstdint>
#include <string_view>

#include "diagnostics/board_link.h"
#include "platform/analytics.h"
#include "platform/game_services.h"
#include "platform/platform.h"
#include "platform/random_source.h"
#include "platform/storage.h"

namespace zintra {

class BoardRelay final : public GameServices, public Analytics {
 public:
  BoardRelay(BoardLink& link, Storage& storage, RandomSource& random)
      : link_(link), storage_(*this, storage), random_(*this, random) {}
  BoardRelay(const BoardRelay&) = delete;
  BoardRelay& operator=(const BoardRelay&) = delete;

  // What the game is given in place of the back end's own.
  [[nodiscard]] Storage& storage() { return storage_; }
  [[nodiscard]] RandomSource& random() { return random_; }
  // The back end's platform with the board's game services and analytics, the storage and the
  // random source watched. The relay's storage must be the one in `plain`.
  [[nodiscard]] Platform serving(const Platform& plain) {
    Platform out{.kind = plain.kind,
                 .canvas = plain.canvas,
                 .audio = plain.audio,
                 .display = plain.display,
                 .storage = storage_,
                 .services = *this,
                 .analytics = *this,
                 .social = plain.social,
                 .random = random_,
                 .problems = plain.problems,
                 .shares_on_web = plain.shares_on_web,
                 .store = plain.store};
    out.board_services = true;
    return out;
  }

  [[nodiscard]] bool signed_in() override { return link_.signed_in(); }
  void sign_in() override { link_.sign_in(); }
  void post_score(std::string_view leaderboard, std::int64_t score) override;
  void show_leaderboards() override { link_.show_board(); }

  void start(std::string_view) override {}
  void event(std::string_view name, double value) override;
  void event(std::string_view name, std::string_view value) override;

 private:
  class WatchedStorage final : public Storage {
   public:
    WatchedStorage(BoardRelay& relay, Storage& inner) : relay_(relay), inner_(inner) {}
    [[nodiscard]] StorageRead read(std::string_view name) override { return inner_.read(name); }
    [[nodiscard]] bool write(std::string_view name, std::string_view text) override;

   private:
    BoardRelay& relay_;
    Storage& inner_;
  };

  class WatchedRandom final : public RandomSource {
   public:
    WatchedRandom(BoardRelay& relay, RandomSource& inner) : relay_(relay), inner_(inner) {}
    [[nodiscard]] std::uint64_t seed() override;

   private:
    BoardRelay& relay_;
    RandomSource& inner_;
    bool seeded_ = false;
  };

  void run_began();
  void saved(std::string_view text);

  BoardLink& link_;
  WatchedStorage storage_;
  WatchedRandom random_;
  bool in_run_ = false;
  bool finished_unsent_ = false;  // a run has ended since the last submission
  std::int64_t submitted_ = 0;    // the best last submitted
  bool highscore_sent_ = false;   // in the run that ended last
};

}  // namespace zintra
