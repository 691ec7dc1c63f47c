// Seeds from the system's entropy mixed with the clock, so no two runs repeat.
#pragma once

#include <random>

#include "platform/random_source.h"

namespace zintra {

class DesktopRandomSource final : public RandomSource {
 public:
  [[nodiscard]] std::uint64_t seed() override;

 private:
  std::random_device entropy_;
};

}  // namespace zintra
