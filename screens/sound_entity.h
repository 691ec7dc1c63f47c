// `sound`: the sound toggle in the settings panel. It loads the stored setting when the start
// menu is built, and on each release switches all sound and music and stores the new setting.
#pragma once

#include "foundation/entity.h"

namespace zintra {

class SoundEntity final : public Entity {
 public:
  [[nodiscard]] std::string_view kind() const override { return "sound"; }
  void create(Context& context) override;
  void step(Context& context) override;
  void released(Context& context) override;
  void draw(Context& context) override;

 private:
  void show_setting();
};

}  // namespace zintra
