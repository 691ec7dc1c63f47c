// `settings`: opens the settings panel on a press, once it has fully faded in.
#pragma once

#include "foundation/entity.h"

namespace zintra {

class Settings final : public Entity {
 public:
  [[nodiscard]] std::string_view kind() const override { return "settings"; }
  void create(Context& context) override;
  void end_step(Context& context) override;
  void pressed(Context& context) override;
  void draw(Context& context) override;

 private:
  void anchor(Context& context);
};

}  // namespace zintra
