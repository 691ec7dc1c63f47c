// `analytics`: starts the analytics service once per launch, before any event is sent.
#pragma once

#include "content/game_entity.h"

namespace zintra {

class AnalyticsEntity final : public GameKind<AnalyticsEntity> {
 public:
  [[nodiscard]] std::string_view kind() const override { return "analytics"; }
  void create(GameContext& context) override;
};

}  // namespace zintra
