// Run seeds from the browser's cryptographic generator, so runs differ between page loads.
#pragma once

#include "platform/random_source.h"

namespace zintra {

class CryptoRandomSource final : public RandomSource {
 public:
  [[nodiscard]] std::uint64_t seed() override;
};

}  // namespace zintra
