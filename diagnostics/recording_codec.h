// The pieces of the recording format its writer and its reader share: the tags' bits, the
// number codings and the CRC-32 (see launch_recording.h for the layout).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zintra::recording_codec {

inline constexpr std::string_view magic = "ZREC";
inline constexpr std::uint8_t end_tag = 0xFF;
inline constexpr std::uint8_t mark_tag = 0xF0;
inline constexpr std::uint8_t input_bit = 0x01;
inline constexpr std::uint8_t answers_bit = 0x02;
inline constexpr std::uint8_t checkpoint_bit = 0x04;
// The tag's top five bits say how the frame's time changed: 0 not at all, 1 to 28 by a
// zigzag-coded number of 100 microseconds (browsers give times in those steps), 29 by the
// zigzag-coded microseconds that follow.
inline constexpr int time_shift = 3;
inline constexpr std::uint8_t most_hundreds = 28;
inline constexpr std::uint8_t time_follows = 29;
inline constexpr std::uint8_t raw_coordinates = 0x04;
inline constexpr std::int64_t first_microseconds = 16667;

inline constexpr std::uint8_t kind_mask = 3;
inline constexpr std::uint8_t web_sharing_bit = 4;
inline constexpr std::uint8_t board_bit = 8;
inline constexpr int store_shift = 4;

inline std::uint64_t zigzag(std::int64_t v) {
  return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}

inline std::int64_t unzigzag(std::uint64_t v) {
  return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

inline constexpr std::array<std::uint32_t, 256> crc_table = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k)
      c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}();

// The running CRC-32 register (inverted); ~register is the CRC of the bytes so far.
inline std::uint32_t crc_update(std::uint32_t reg, std::uint8_t byte) {
  return crc_table[(reg ^ byte) & 0xFF] ^ (reg >> 8);
}

inline std::uint32_t crc_update(std::uint32_t reg, std::string_view bytes) {
  for (const char c : bytes)
    reg = crc_update(reg, static_cast<std::uint8_t>(c));
  return reg;
}

}  // namespace zintra::recording_codec
