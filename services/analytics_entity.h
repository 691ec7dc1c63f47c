// `analytics`: starts the analytics service once per launch, before any event is sent.
#pragma once

#include "foundation/entity.h"

namespace zintra {

class AnalyticsEntity final : public Entity {
 public:
  [[nodiscard]] std::string_view kind() const override { return "analytics"; }
  void create(Context& context) override;
};

}  // namespace zintra
