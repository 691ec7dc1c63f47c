// Random ids and tokens from the system's generator, and the SHA-256 that stands for a token
// in the store and for a recording in a finish notice.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zintra::board {

// `bytes` random bytes from the system's generator, as lower-case hex.
[[nodiscard]] std::string random_hex(std::size_t bytes);
[[nodiscard]] std::string sha256_hex(std::string_view data);
// HMAC-SHA-256 of `data` under `key`, as lower-case hex.
[[nodiscard]] std::string hmac_sha256_hex(std::string_view key, std::string_view data);
// Lower-case hex of exactly `length` characters.
[[nodiscard]] bool is_hex(std::string_view text, std::size_t length);

}  // namespace zintra::board
