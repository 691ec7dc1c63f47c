// `back`: closes the settings panel on any press.
#pragma once

#include "foundation/entity.h"

namespace zintra {

class Back final : public Entity {
 public:
  [[nodiscard]] std::string_view kind() const override { return "back"; }
  void create(Context& context) override;
  void end_step(Context& context) override;
  void pressed(Context& context) override;
  void draw(Context& context) override;
};

}  // namespace zintra
