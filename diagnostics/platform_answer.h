// One answer a platform facility gave the game, as a recording holds it: what the game asked
// (the kind, and the sound or file it asked about) and what it was told.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

namespace zintra {

struct PlatformAnswer {
  enum class Kind : std::uint8_t {
    output_size = 1,    // display: size
    multisampling = 2,  // display: value, the sum of the levels
    signed_in = 3,      // game services: value 0 or 1
    is_playing = 4,     // audio: key the sound, value 0 or 1
    storage_read = 5,   // storage: name, value the status, text the file or the error
    storage_write = 6,  // storage: name, value 0 or 1 (stored)
    seed = 7,           // random source: seed
  };
  static constexpr std::uint8_t last_kind = 7;

  Kind kind = Kind::output_size;
  Size size;
  std::int64_t value = 0;
  std::int64_t key = 0;
  std::uint64_t seed = 0;
  std::string name;
  std::string text;

  // The same question, whatever its answer.
  [[nodiscard]] bool asks_as(const PlatformAnswer& other) const {
    return kind == other.kind && key == other.key && name == other.name;
  }
};

// What the game was asked, in words, for messages.
[[nodiscard]] std::string describe_question(const PlatformAnswer& answer);

}  // namespace zintra
