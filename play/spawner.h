// `spawner`: where the next circuit is born. While the spark rests it jumps to a random place
// around the spark whenever it stands on something or outside the spawn area.
#pragma once

#include "foundation/entity.h"

namespace zintra {

class Spawner final : public Entity {
 public:
  [[nodiscard]] std::string_view kind() const override { return "spawner"; }
  void create(Context& context) override;
  void end_step(Context& context) override;
  void draw(Context& context) override;

 private:
  void compute_bounds(Context& context) const;
  void reroll(Context& context);
  template <typename Touches>
  void test(Context& context, double& is_free, Touches&& touches);
  void test_bounds(Context& context);
  [[nodiscard]] bool touches_circuit(Context& context);
};

}  // namespace zintra
