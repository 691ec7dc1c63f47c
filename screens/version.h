// `version`: the version label under the play button. It sets no font of its own, so it shows
// in whichever font was drawn with last.
#pragma once

#include "foundation/entity.h"

namespace zintra {

class Version final : public Entity {
 public:
  [[nodiscard]] std::string_view kind() const override { return "version"; }
  void draw(Context& context) override;
};

}  // namespace zintra
