// `leaderboard`: signs the player in to game services, or shows the leaderboards once signed in.
#pragma once

#include "foundation/entity.h"

namespace zintra {

class Leaderboard final : public Entity {
 public:
  [[nodiscard]] std::string_view kind() const override { return "leaderboard"; }
  void create(Context& context) override;
  void end_step(Context& context) override;
  void released(Context& context) override;
  void draw(Context& context) override;

 private:
  void anchor(Context& context);
};

}  // namespace zintra
