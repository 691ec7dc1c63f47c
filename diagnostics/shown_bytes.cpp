/*
 * Copies at most the first 64 input bytes, escaping as it goes, and ends a cut result with the
 * full length.
 */
#include "diagnostics/shown_bytes.h"

#include <algorithm>

namespace zintra {

std::string shown_bytes(std::string_view bytes) {
  constexpr std::size_t shown = 64;
  constexpr char hex[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes.substr(0, std::min(bytes.size(), shown))) {
    const auto byte = static_cast<unsigned char>(c);
    // The backslash is escaped too, so a literal "\x41" in the input cannot pass for an escaped
    // byte.
    if (byte < 0x20 || byte > 0x7E || c == '\\') {
      out += "\\x";
      out += hex[byte >> 4];
      out += hex[byte & 0xF];
    } else {
      out += c;
    }
  }
  if (bytes.size() > shown) out += "... (" + std::to_string(bytes.size()) + " bytes)";
  return out;
}

}  // namespace zintra
