// `version`: the version label under the play button, small and quiet in its own face.
#pragma once

#include "content/game_entity.h"

namespace zintra {

class Version final : public GameKind<Version> {
 public:
  [[nodiscard]] std::string_view kind() const override { return "version"; }
  void draw(GameContext& context) override;
};

}  // namespace zintra
