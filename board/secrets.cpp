/*
 * Makes and checks the lower-case hex text that ids, tokens and digests are passed around in.
 * Random bytes come from the kernel and digests from OpenSSL, and both go through one hex encoder,
 * so equal bytes give equal text. A failing generator or digest throws instead of returning a
 * short or empty string.
 */
#include "board/secrets.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/random.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace zintra::board {
namespace {

std::string hex_of(const unsigned char* data, std::size_t size) {
  constexpr char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    // High half first: the byte 0x0a becomes "0a", so each byte gives exactly two digits.
    out += digits[data[i] >> 4];
    out += digits[data[i] & 0xF];
  }
  return out;
}

}  // namespace

std::string random_hex(std::size_t bytes) {
  std::vector<unsigned char> data(bytes);
  std::size_t filled = 0;
  while (filled < bytes) {
    // getrandom may hand over fewer bytes than asked, so each pass fills on from where the last
    // one stopped.
    const ssize_t got = getrandom(data.data() + filled, bytes - filled, 0);
    if (got < 0) throw std::runtime_error("the system's random generator failed");
    filled += static_cast<std::size_t>(got);
  }
  return hex_of(data.data(), bytes);
}

std::string sha256_hex(std::string_view data) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
  return hex_of(digest.data(), size);
}

std::string hmac_sha256_hex(std::string_view key, std::string_view data) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
           reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest.data(),
           &size) == nullptr) {
    throw std::runtime_error("HMAC-SHA-256 failed");
  }
  return hex_of(digest.data(), size);
}

bool is_hex(std::string_view text, std::size_t length) {
  // The length is in characters, twice the byte count. Upper-case digits are refused too, since
  // hex_of never writes them.
  if (text.size() != length) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace zintra::board
