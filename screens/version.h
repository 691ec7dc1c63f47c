// `version`: the version label under the play button, small and quiet in its own face.
#pragma once

#include "foundation/entity.h"

namespace zintra {

class Version final : public Entity {
 public:
  [[nodiscard]] std::string_view kind() const override { return "version"; }
  void draw(Context& context) override;
};

}  // namespace zintra
