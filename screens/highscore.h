// `highscore`: the game-over score board. Draws the run's points with the new-best banner or
// the verdict word, keeps the stored best fresh for posting and sharing, and stores a new best.
#pragma once

#include "content/game_entity.h"

namespace zintra {

class Highscore final : public GameKind<Highscore> {
 public:
  [[nodiscard]] std::string_view kind() const override { return "highscore"; }
  void create(GameContext& context) override;
  void step(GameContext& context) override;
  void draw(GameContext& context) override;
  void fields(std::vector<Field>& out) const override;

  double android_hs_timer = 0;
  double ios_hs_timer = 0;
  // The new best is reported once per visit, though it is stored in every frame.
  double highscore_sent = 0;

 private:
  // Refreshes best_score_social from the file and stores a new best; true for a new best.
  bool refresh_best(GameContext& context);
};

}  // namespace zintra
