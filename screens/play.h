// `play`: starts a run 40 delta units after its first release. It answers from the first frame,
// also before it has faded in.
#pragma once

#include "foundation/entity.h"

namespace zintra {

class Play final : public Entity {
 public:
  [[nodiscard]] std::string_view kind() const override { return "play"; }
  void create(Context& context) override;
  void step(Context& context) override;
  void released(Context& context) override;
  void draw(Context& context) override;
  void fields(std::vector<Field>& out) const override;

  double start_game = 0;
  double start_timer = 0;  // delta units since the first release
};

}  // namespace zintra
