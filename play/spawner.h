// `spawner`: where the next circuit is born. While the spark rests it jumps to a random place
// around the spark whenever it stands on something or outside the spawn area.
#pragma once

#include "content/game_entity.h"

namespace zintra {

// The spawn point's working fields: the bounds of the spawn area and the flags that let a
// fresh violation stand for one end step.
// clang-format off
#define ZINTRA_SPAWNER_FIELDS(X) \
  X(new_x_min) X(new_x_max) X(new_y_min) X(new_y_max) \
  X(is_free_player) X(is_free_circuit) X(is_free_angle) \
  X(in_view_x_left) X(in_view_x_right) X(in_view_y_top) X(in_view_y_bot)
// clang-format on

class Spawner final : public GameKind<Spawner> {
 public:
#define ZINTRA_SPAWNER_FIELD(name) double name = 0;
  ZINTRA_SPAWNER_FIELDS(ZINTRA_SPAWNER_FIELD)
#undef ZINTRA_SPAWNER_FIELD

  // Each working field by name, for tools and tests.
  template <typename Visitor>
  void visit_working_fields(Visitor&& visit) const {
#define ZINTRA_SPAWNER_VISIT(name) visit(#name, name);
    ZINTRA_SPAWNER_FIELDS(ZINTRA_SPAWNER_VISIT)
#undef ZINTRA_SPAWNER_VISIT
  }

  [[nodiscard]] std::string_view kind() const override {
    return "spawner";
  }
  void create(GameContext& context) override;
  void end_step(GameContext& context) override;
  void draw(GameContext& context) override;

 private:
  void compute_bounds(GameContext& context);
  void reroll(GameContext& context);
  template <typename Touches>
  void test(GameContext& context, double& is_free, Touches&& touches);
  void test_bounds(GameContext& context);
  [[nodiscard]] bool touches_circuit(GameContext& context);
};

}  // namespace zintra
