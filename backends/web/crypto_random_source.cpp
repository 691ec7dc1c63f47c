/*
 * Joins two 32-bit words from the browser's crypto.getRandomValues into one 64-bit seed, the first
 * word on top.
 */
#include "backends/web/crypto_random_source.h"

#include <array>

#include "backends/web/page_bridge.h"

namespace zintra {

std::uint64_t CryptoRandomSource::seed() {
  std::array<std::uint32_t, 2> words{};
  page_random_words(words.data(), static_cast<int>(words.size()));
  return (static_cast<std::uint64_t>(words[0]) << 32) | words[1];
}

}  // namespace zintra
