// Bytes in memory as a ByteSource; they must outlive it.
#pragma once

#include <algorithm>
#include <cstring>
#include <string_view>

#include "diagnostics/byte_source.h"

namespace zintra {

class StringSource final : public ByteSource {
 public:
  explicit StringSource(std::string_view bytes) : bytes_(bytes) {}

  [[nodiscard]] std::size_t read(char* out, std::size_t room) override {
    const std::size_t n = std::min(room, bytes_.size());
    if (n > 0) std::memcpy(out, bytes_.data(), n);
    bytes_.remove_prefix(n);
    return n;
  }

 private:
  std::string_view bytes_;
};

}  // namespace zintra
