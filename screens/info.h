// `info`: the small badge in the top-right corner. It does nothing.
#pragma once

#include "foundation/entity.h"
#include "foundation/tween.h"

namespace zintra {

class Info final : public Entity {
 public:
  [[nodiscard]] std::string_view kind() const override { return "info"; }
  void create(Context& context) override;
  void end_step(Context& context) override;
  void draw(Context& context) override;

  TweenHandle info_tween;

 private:
  void anchor(Context& context);
};

}  // namespace zintra
